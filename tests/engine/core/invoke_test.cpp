/*
 * Checks the operations a behaviour schedules by name with Invoke: an unknown name is reported and
 * leaves nothing pending, and a pending call is dropped once its behaviour goes away or it is
 * cancelled. Two operations share the same delay, so a cancellation aimed at one can be told from
 * one that hits both.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::test {
namespace {

// "Spawner" defines "Spawn" and "Keep"; both record when they run.
class InvokeTest : public CoreTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      spawner = &AddProbe(s, "Spawner");
      for (const char* name : {"Spawn", "Keep"}) {
        // Pushes the bare name without the probe's label, so the tests count "Spawn" and not
        // "Spawner.Spawn".
        spawner->DefineOperation(name, [this, name] { events.push_back(name); });
      }
    });
    Step();
  }

  Probe* spawner = nullptr;
};

TEST_F(InvokeTest, AnUnknownNameIsAnErrorAndSchedulesNothing) {
  spawner->Invoke("Nope", 0.5f);
  EXPECT_TRUE(sink.Contains("Invoke: Probe has no operation named Nope"));
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_FALSE(spawner->IsInvoking("Nope"));
  EXPECT_EQ(scene().GetScheduler().PendingInvocations(), 0);
}

TEST_F(InvokeTest, EndsWithItsBehaviourOrWhenCancelled) {
  struct Case {
    const char* name;
    std::function<void(Scene&, Probe&)> end;
    bool keepRuns;
  };
  const Case cases[] = {
      {"object destroyed", [](Scene& s, Probe& p) { s.Destroy(p.Owner()); }, false},
      {"component destroyed", [](Scene& s, Probe& p) { s.Destroy(p); }, false},
      {"cancelled by name", [](Scene&, Probe& p) { p.CancelInvoke("Spawn"); }, true},
      {"all cancelled", [](Scene&, Probe& p) { p.CancelInvoke(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two of the cases destroy the spawner, so each case loads its own scene.
    SetUp();
    events.clear();
    spawner->Invoke("Spawn", 0.5f);
    spawner->Invoke("Keep", 0.5f);
    // Ten frames stay short of the 0.5 delay, as the IsInvoking check confirms; the sixty after it
    // go past it, as "Keep" running in the by-name case confirms.
    Step(10);
    EXPECT_TRUE(spawner->IsInvoking("Spawn"));
    c.end(scene(), *spawner);
    Step(60);
    EXPECT_EQ(Count(events, "Spawn"), 0);
    EXPECT_EQ(Count(events, "Keep"), c.keepRuns ? 1 : 0);
    EXPECT_EQ(sink.CountErrors(), 0);
  }
}

}  // namespace
}  // namespace engine::test
