/*
 * Checks when coroutine routines started by a behaviour take their steps, and what ends them. Each
 * routine appends to an event list, the test advances the world with Step, and the recorded order
 * is then compared. Frame numbers are counted from zero, which SetUp takes after one settling
 * frame. Tests with several cases call SetUp again for each, so every case starts with a new scene
 * and an empty record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Records "step N" once per frame, forever; N is the frame counted from frame zero.
Routine EveryFrame(Events& events, const Time& time, long zero) {
  // The loop has no exit, so the routine lasts until something outside ends it. It holds
  // references to events and time across its waits, so both must outlive it.
  for (;;) {
    events.push_back("step " + std::to_string(time.Frame() - zero));
    co_await NextFrame{};
  }
}

enum class Failure { MissingReference, Exception };

// Records "r1", waits a frame, records "r2", fails, and would record "r3".
Routine FailsInSecondStep(Events& events, Failure failure) {
  events.push_back("r1");
  co_await NextFrame{};
  events.push_back("r2");
  // Using an empty Ref is itself the failure under test; "r3" must not be recorded after it.
  if (failure == Failure::MissingReference) Ref<SceneObject>()->SetActive(false);
  if (failure == Failure::Exception) throw std::runtime_error("boom");
  events.push_back("r3");
}

Routine FailsInFirstStep(Events& events) {
  events.push_back("r1");
  // This fails before the first co_await, so the failure happens inside StartRoutine, whose caller
  // must still carry on normally.
  Ref<SceneObject>()->SetActive(false);
  events.push_back("r2");
  co_await NextFrame{};
}

// "Runner" below "Parent" starts the routines.
class RoutineTest : public CoreTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      parent = &s.CreateObject("Parent");
      runner = &AddProbe(s, "Runner", parent);
    });
    Step();
    // Taken after the settling step, so a routine started before the next Step records "step 0".
    zero = time().Frame();
    steps.clear();
  }

  const Time& time() { return world.GetTime(); }
  RoutineId StartNow() { return runner->StartRoutine(EveryFrame(steps, time(), zero)); }

  Events steps;  // what the routines recorded
  long zero = 0;

  SceneObject* parent = nullptr;
  Probe* runner = nullptr;
};

// "step 0" comes ahead of "returned", so a caller sees the effects of the first step as soon as
// StartRoutine returns.
TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutine) {
  StartNow();
  steps.push_back("returned");
  EXPECT_THAT(steps, ElementsAre("step 0", "returned"));
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrameOnly) {
  struct Case {
    const char* name;
    std::function<void()> start;
    std::vector<std::string> steps;  // over the next three frames
  };
  // Between frames, the first step runs at once as step 0 and three frames add steps 1 to 3.
  // Started during frame 1, the first step is already step 1 and the next has to wait for frame 2,
  // so three frames give three entries. A second "step 1" would mean the routine was resumed in
  // the frame it started in.
  const Case cases[] = {
      {"started between frames", [this] { StartNow(); }, {"step 0", "step 1", "step 2", "step 3"}},
      {"started in OnFrame",
       [this] {
         runner->onFrame = [this, done = false](Probe&) mutable {
           // OnFrame runs in each of the three frames; exchange returns the old flag, so just the
           // first call starts a routine.
           if (!std::exchange(done, true)) StartNow();
         };
       },
       {"step 1", "step 2", "step 3"}},
      {"started by an invocation",
       [this] {
         runner->DefineOperation("Go", [this] { StartNow(); });
         // Even with no delay the operation waits for the next frame, which is why its case begins
         // at step 1 and not step 0.
         runner->Invoke("Go", 0);
       },
       {"step 1", "step 2", "step 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.start();
    Step(3);
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(RoutineTest, EndsWithItsBehaviour) {
  struct Case {
    const char* name;
    std::function<void()> end;
    std::vector<std::string> steps;
  };
  // Deactivation ends the routine at once, whether it hits the object itself or a parent, so
  // nothing follows step 0.
  const Case cases[] = {
      // Destruction waits for the end of the frame, so the frame's step still runs.
      {"object destroyed", [this] { scene().Destroy(runner->Owner()); }, {"step 0", "step 1"}},
      {"object deactivated", [this] { runner->Owner().SetActive(false); }, {"step 0"}},
      {"parent deactivated", [this] { parent->SetActive(false); }, {"step 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A Ref can be asked later whether the probe still exists; the plain pointer would dangle
    // after the destroyed case.
    Ref<Probe> alive = runner;
    StartNow();
    c.end();
    Step(3);
    if (alive) {  // activating again does not bring the routine back
      // Both are switched on because the cases turn off different ones, and the object is active
      // only if its parent is too.
      parent->SetActive(true);
      alive->Owner().SetActive(true);
      Step(3);
    }
    EXPECT_EQ(steps, c.steps);
    // The record alone would not show a routine that is stopped but still held by the scheduler.
    EXPECT_EQ(scene().GetScheduler().RunningRoutines(), 0);
  }
}

// A failing step is one error line and ends that routine only.
TEST_F(RoutineTest, AFailingStepEndsOnlyThatRoutine) {
  struct Case {
    const char* name;
    std::function<Routine()> routine;
    std::vector<std::string> recorded;
  };
  const Case cases[] = {
      {"missing reference in a later step",
       [this] { return FailsInSecondStep(steps, Failure::MissingReference); },
       {"r1", "r2"}},
      {"exception in a later step",
       [this] { return FailsInSecondStep(steps, Failure::Exception); },
       {"r1", "r2"}},
      {"missing reference in the first step", [this] { return FailsInFirstStep(steps); }, {"r1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Events steady;
    // Started first, this one shares the runner and the frames with the failing routine and shows
    // whether the failure spreads.
    runner->StartRoutine(EveryFrame(steady, time(), zero));
    runner->StartRoutine(c.routine());
    Step(3);
    EXPECT_EQ(steps, c.recorded);
    EXPECT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.HasSubstring("Probe.routine on Runner"));
    // One step at the start and one for each of three frames make four.
    EXPECT_EQ(steady.size(), 4u) << "the other routine keeps running";
    EXPECT_EQ(scene().GetScheduler().RunningRoutines(), 1);
    // Each case expects exactly one error, so the count must not carry over.
    sink.Clear();
    runner->StopAllRoutines();  // before steady goes away
  }
}

}  // namespace
}  // namespace engine::test
