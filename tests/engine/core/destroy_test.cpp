/*
 * Pins down when a destroyed object really goes away and which hooks it receives on the way out.
 * Destroy only marks the object; the fixture's Step flushes marked ones as its last action, after
 * the frame calls and timers. The tests therefore request destruction, step, and then read both
 * the recorded events and the Ref handles, which report whether their target still lives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// "Killer" comes first in the hierarchy; "Victim" and its child "VictimChild" after it.
class DestroyTest : public CoreTest {
 protected:
  void SetUp() override { Build(); }

  // Can be called again within a test: it loads a new scene and points the four members at the new
  // objects.
  void Build() {
    Load([&](Scene& s) {
      killer = &AddProbe(s, "Killer");
      victimProbe = &AddProbe(s, "Victim");
      victim = &victimProbe->Owner();
      child = &AddProbe(s, "VictimChild", victim.Get()).Owner();
    });
    // This step uses up OnStart and a first OnFrame. Clearing afterwards leaves only what the test
    // itself causes, and on a rebuild also drops anything recorded while the old scene went away.
    Step();
    events.clear();
  }

  Probe* killer = nullptr;
  // Refs rather than raw pointers, since the tests query these after the objects are destroyed.
  Ref<Probe> victimProbe;
  Ref<SceneObject> victim;
  Ref<SceneObject> child;
};

TEST_F(DestroyTest, AnObjectDestroyedInAHandlerLivesUntilTheEndOfTheFrame) {
  killer->onFrame = [&](Probe& self) {
    self.Destroy(*victim);
    self.Record(victim.IsLive() && victim->IsDestroyPending() ? "victim pending" : "victim gone");
  };
  Step();
  // The victim still gets its frame; then the whole subtree is disabled, then destroyed.
  EXPECT_THAT(events,
              ElementsAre("Killer.OnFrame", "Killer.victim pending", "Victim.OnFrame",
                          "VictimChild.OnFrame", "Victim.OnDisable", "VictimChild.OnDisable",
                          "Victim.OnDestroy", "VictimChild.OnDestroy"));
  EXPECT_FALSE(victim.IsLive());
  EXPECT_FALSE(child.IsLive());
  EXPECT_FALSE(victimProbe.IsLive());
  // Lookup by name and access through the handle must agree that the object is gone; the handle
  // throws instead of reaching a dead object.
  EXPECT_EQ(scene().Find("Victim"), nullptr);
  EXPECT_THROW(victim->Name(), MissingReference);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(DestroyTest, DestroyingTwiceIsHarmless) {
  struct Case {
    const char* name;
    std::function<void(Scene&, SceneObject& parent, SceneObject& child)> destroy;
  };
  const Case cases[] = {
      {"the same object twice",
       [](Scene& s, SceneObject& parent, SceneObject&) {
         s.Destroy(parent);
         s.Destroy(parent);
       }},
      {"child, then parent",
       [](Scene& s, SceneObject& parent, SceneObject& child) {
         s.Destroy(child);
         s.Destroy(parent);
       }},
      {"parent, then child",
       [](Scene& s, SceneObject& parent, SceneObject& child) {
         s.Destroy(parent);
         s.Destroy(child);
       }},
      {"now and after a delay",
       [](Scene& s, SceneObject& parent, SceneObject&) {
         s.Destroy(parent, 0.1f);
         s.Destroy(parent);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();  // a fresh scene per case
    c.destroy(scene(), *victim, *child);
    // One step would do for the immediate requests. The extra frames let the 0.1 delay run out, so
    // a late request meets an object that is already gone.
    Step(20);
    EXPECT_FALSE(victim.IsLive());
    EXPECT_FALSE(child.IsLive());
    EXPECT_EQ(Count(events, "Victim.OnDestroy"), 1);
    EXPECT_EQ(Count(events, "VictimChild.OnDestroy"), 1);
    EXPECT_EQ(Count(events, "Victim.OnDisable"), 1);
    EXPECT_EQ(sink.CountErrors(), 0);
  }
}

}  // namespace
}  // namespace engine::test
