/*
 * Runs one test over three kinds of timer, an invocation, a routine's wait and a delayed destroy,
 * to show that they all follow scaled time. Start sets the timer and returns a function that
 * counts how often it has gone off, so the test body need not know the kind. Each kind runs both
 * with and without a long freeze after the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core_fixture.h"

namespace engine::test {
namespace {

Routine ResumeAfter(Events& events, float seconds) {
  events.push_back("routine started");
  co_await WaitSeconds{seconds};
  events.push_back("routine resumed");
}

// CaseName uses these values as indexes into its list of names, so the order must be the same in
// both.
enum class Timer { Invocation, Routine, DelayedDestroy };

// Each kind of timer, set for 0.5 s of scaled time while time stands still (unscaled time
// is ahead by then), then left frozen for some frames before time runs again.
class ScaledTimeTest : public CoreTest,
                       public ::testing::WithParamInterface<std::tuple<Timer, int>> {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      owner = &AddProbe(s, "Owner");
      owner->DefineOperation("Ring", [this] { events.push_back("rang"); });
      doomed = &s.CreateObject("Doomed");
    });
    Step();
  }

  // Starts the timer; the result tells how often it has gone off since.
  std::function<int()> Start(Timer timer) {
    switch (timer) {
      case Timer::Invocation:
        owner->Invoke("Ring", 0.5f);
        return [this] { return Count(events, "rang"); };
      case Timer::Routine:
        owner->StartRoutine(ResumeAfter(events, 0.5f));
        return [this] { return Count(events, "routine resumed"); };
      case Timer::DelayedDestroy:
        scene().Destroy(*doomed, 0.5f);
        // An object can go only once, so this count is 0 or 1. It relies on doomed being a Ref,
        // which can be asked after the object is gone.
        return [this] { return doomed.IsLive() ? 0 : 1; };
    }
    return {};
  }

  Probe* owner = nullptr;
  Ref<SceneObject> doomed;
};

TEST_P(ScaledTimeTest, GoesOffAfterHalfASecondOfScaledTime) {
  const auto [timer, frozenFrames] = GetParam();
  world.GetTime().SetScale(0);
  // Frames pass while scaled time stays put, so a timer that measured unscaled time would start
  // from a different clock and be caught.
  Step(10);
  auto fired = Start(timer);
  // With 0 frames the timer is checked straight after its start; with 100, more than half a second
  // of unscaled time goes by first.
  Step(frozenFrames);
  EXPECT_EQ(fired(), 0) << "while time stands still";

  world.GetTime().SetScale(1);
  // Thirty frames make up the half second, about 0.483 s after 29 of them. The next single step
  // must be enough, so rounding in the summed time may not cost an extra frame.
  Step(29);
  EXPECT_EQ(fired(), 0) << "after 29 frames";
  Step();
  EXPECT_EQ(fired(), 1) << "after 30 frames";
  // Long enough for a repeating timer to go off again.
  Step(60);
  EXPECT_EQ(fired(), 1) << "only once";
  EXPECT_EQ(sink.CountErrors(), 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Timer, int>>& info) {
  // Test names must be unique and made of letters and digits, so the two parameters are joined
  // into names such as "RoutineAfterAPause".
  static const char* const kTimers[] = {"Invocation", "Routine", "DelayedDestroy"};
  return std::string(kTimers[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) ? "AfterAPause" : "Running");
}

// Three timers times two freeze lengths give six tests.
INSTANTIATE_TEST_SUITE_P(Timers, ScaledTimeTest,
                         ::testing::Combine(::testing::Values(Timer::Invocation, Timer::Routine,
                                                              Timer::DelayedDestroy),
                                            ::testing::Values(0, 100)),
                         CaseName);

}  // namespace
}  // namespace engine::test
