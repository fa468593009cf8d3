/*
 * Checks how tweens end when something they depend on is destroyed, when they are killed, and when
 * a callback or setter throws. A test starts a tween on the rig's popup or manager, steps 60
 * frames to the second, interferes part-way and steps on past the natural end. It then looks at
 * the handle, the target and the log. A vanished target or a kill ends the tween silently, while a
 * failure costs one error line and leaves the other tweens running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/tween/tween_runner.h"
#include "tween_fixture.h"

namespace engine::test {
namespace {

// "Canvas/Popup" with a tint, and a "Manager" elsewhere whose component owns tweens.
struct CanvasRig : Rig {
  // Initialisation follows the declaration order below: the popup needs its canvas, and the tint
  // needs the popup. Keep the two orders in step.
  CanvasRig()
      : canvas(Make("Canvas")),
        popup(scene().CreateObject("Popup", &canvas)),
        tint(popup.AddComponent<Tint>()),
        manager(Make("Manager").AddComponent<Dial>()) {}

  // References into the scene, which owns the objects. Once a test has destroyed one, and the
  // frame that removes it has ended, its reference must not be used.
  SceneObject& canvas;
  SceneObject& popup;
  Tint& tint;
  Dial& manager;
};

// Inheriting the rig lets the tests name its members directly. The table test below builds its own
// rig for each case instead.
class LifetimeTest : public ::testing::Test, protected CanvasRig {};

// Whatever the tween needed goes away part-way: it stops where it is, silently.
TEST(LifetimeTableTest, TweenWhoseTargetIsGoneStopsWithoutCallbackOrMessage) {
  // Start takes the options from the loop, so each case gets the same completion callback
  // whichever tween it makes.
  struct Case {
    const char* name;
    std::function<TweenHandle(CanvasRig&, TweenOptions)> start;
    std::function<void(CanvasRig&)> destroy;
  };
  const Case cases[] = {
      {"target object destroyed",
       [](CanvasRig& t, TweenOptions o) { return t.runner.MoveY(t.popup, 2, 1, std::move(o)); },
       [](CanvasRig& t) { t.scene().Destroy(t.popup); }},
      {"target's parent destroyed",
       [](CanvasRig& t, TweenOptions o) {
         return t.runner.Scale(t.popup, {3, 3, 3}, 1, std::move(o));
       },
       [](CanvasRig& t) { t.scene().Destroy(t.canvas); }},
      {"target component destroyed",
       [](CanvasRig& t, TweenOptions o) { return t.runner.Fade(t.tint, 0, 1, std::move(o)); },
       [](CanvasRig& t) { t.scene().Destroy(t.tint); }},
      {"destroyed during the delay",
       [](CanvasRig& t, TweenOptions o) {
         // The object goes after 10 of the 60 frames of delay, before the shake has begun.
         o.delay = 1;
         return t.runner.ShakePosition(t.popup, 1, {}, std::move(o));
       },
       [](CanvasRig& t) { t.scene().Destroy(t.popup); }},
      {"scene replaced",
       [](CanvasRig& t, TweenOptions o) { return t.runner.MoveY(t.popup, 2, 1, std::move(o)); },
       [](CanvasRig& t) {
         t.world.RegisterScene("Next", [](Scene&) {});
         t.world.LoadScene("Next");
         t.world.ApplyPendingLoad();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, since the case destroys part of it or replaces its scene.
    CanvasRig t;
    bool called = false;
    TweenHandle handle = c.start(t, {.onComplete = [&] { called = true; }});
    t.Step(10);
    c.destroy(t);
    // Even the delayed tween would end at 2 seconds, or 120 frames. With the 10 before, 130 have
    // passed, so a callback still to come would have fired.
    t.Step(120);
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(t.runner.ActiveCount(), 0);
    EXPECT_TRUE(t.sink.Lines().empty()) << t.sink.Lines().front().text;
  }
}

TEST_F(LifetimeTest, OwnerGoneStopsTheTweenOnAnObjectThatStays) {
  bool called = false;
  TweenHandle handle = runner.MoveY(
      popup, 2, 1, {.onComplete = [&] { called = true; }, .owner = Ref<Tracked>(manager)});
  Step(30);
  scene().Destroy(manager);
  // Destruction is carried out at the end of a frame, so the resting height is read after this
  // step. Half of the run towards 2 leaves it near 1.
  Step();
  const float stopped = popup.Position().y;
  Step(60);
  EXPECT_EQ(popup.Position().y, stopped);
  EXPECT_GT(stopped, 0.9f);
  EXPECT_LT(stopped, 1.1f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(sink.CountErrors(), 0);
}

// A target marked for destruction is still there until the end of its frame.
TEST_F(LifetimeTest, TweenRunsUntilTheDeferredDestructionIsCarriedOut) {
  bool called = false;
  runner.Scale(popup, {3, 3, 3}, 0.5f, {.onComplete = [&] { called = true; }});
  // One frame short of the 30 that half a second takes. The last is run by hand so that Destroy
  // falls between the start of the frame and the tween's final advance, with the flush after both.
  Step(29);
  world.GetTime().BeginFrame(Time::kFixedStep);
  scene().Destroy(popup);
  runner.Advance(world.GetTime().DeltaTime());
  EXPECT_TRUE(called);
  scene().FlushDestroyed();
}

using KillTest = LifetimeTest;

TEST_F(KillTest, KillStopsWhereItIsWithoutCallback) {
  bool called = false;
  TweenHandle handle = runner.MoveY(popup, 2, 1, {.onComplete = [&] { called = true; }});
  Step(30);
  const float stopped = popup.Position().y;
  handle.Kill();
  // Checked without a step in between: a kill takes effect at once.
  EXPECT_FALSE(handle.IsActive());
  Step(60);
  EXPECT_EQ(popup.Position().y, stopped);
  EXPECT_FALSE(called);
  EXPECT_EQ(runner.ActiveCount(), 0);
  handle.Kill();  // again: nothing
}

TEST_F(KillTest, KillBeforeTheStartOrAfterTheEndChangesNothing) {
  // A place other than zero, so that killing a shake that has not started would be noticed if it
  // moved the popup to some default origin.
  popup.SetLocalPosition({1, 2, 0});
  bool called = false;
  TweenHandle waiting = runner.ShakePosition(popup, 1, {.strength = 5}, {.delay = 1});
  TweenHandle done = runner.Scale(popup, {2, 2, 2}, 0.1f, {.onComplete = [&] { called = true; }});
  // The scale needs 6 frames, so it is over by now while the shake is still waiting. Killing it
  // afterwards must not undo its result.
  Step(10);
  waiting.Kill();
  done.Kill();
  Step(120);
  EXPECT_TRUE(called);
  EXPECT_EQ(popup.LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(popup.LocalPosition(), Vec3(1, 2, 0));
}

TEST_F(KillTest, HandlesOfNothingOrOfAGoneRunnerAreHarmless) {
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  none.Kill();

  TweenHandle orphan;
  {
    // The runner dies before the handle that refers to it, so the handle has to find out for
    // itself that its tween is gone.
    TweenRunner gone;
    orphan = gone.MoveY(popup, 2, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill();
}

TEST_F(KillTest, CallbackMayKillAnotherTweenOfTheSameFrame) {
  TweenHandle other = runner.Scale(popup, {3, 3, 3}, 1);
  // Half a second is 30 frames, so the callback fires in the last frame of the next Step and kills
  // the other tween from inside the runner's own advance.
  runner.MoveY(popup, 1, 0.5f, {.onComplete = [&] { other.Kill(); }});
  Step(30);
  const Vec3 scale = popup.LocalScale();
  Step(60);
  EXPECT_EQ(popup.LocalScale(), scale);
  EXPECT_FALSE(other.IsActive());
}

using FailureTest = LifetimeTest;

// A completion that uses something gone gives one error line; the other tweens go on.
TEST_F(FailureTest, FailingCallbackWritesOneLineAndTheRestGoOn) {
  // Never assigned, so using it throws a missing reference error, as a Ref to a destroyed object
  // would.
  Ref<SceneObject> gone;
  bool laterDone = false;
  runner.MoveY(popup, 1, 0.5f, {.onComplete = [&] { gone->SetActive(false); }});
  // Ends in the same frame as the failing tween started before it, so laterDone shows that the
  // error did not cut that frame short.
  runner.Scale(popup, {2, 2, 2}, 0.5f, {.onComplete = [&] { laterDone = true; }});
  Step(60);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("(in MoveY tween of Canvas/Popup, on completion)"))
      << sink.Lines().front().text;
  EXPECT_TRUE(laterDone);
  EXPECT_EQ(popup.Position().y, 1);
}

// A float fade whose setter fails ends at once with one line, not one line per frame.
TEST_F(FailureTest, FailingSetterEndsTheTweenWithOneLine) {
  Ref<SceneObject> gone;
  bool called = false;
  TweenHandle handle = runner.Fade(
      manager, [] { return 1.0f; }, [&](float) { gone->SetActive(false); }, 0, 1,
      {.onComplete = [&] { called = true; }});
  // Runs past the whole second. A tween that kept calling the broken setter would have written
  // dozens of lines by then.
  Step(90);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("MissingReference: a SceneObject"));
  EXPECT_TRUE(sink.HasSubstring("(in Fade tween of Dial on Manager)"));
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(called);
}

TEST_F(FailureTest, NegativeTimesRunAsZeroWithAnErrorLine) {
  bool called = false;
  runner.MoveY(popup, 2, -1, {.delay = -0.5f, .onComplete = [&] { called = true; }});
  // Both lines are there before any step, so the times are checked when the tween is made. One
  // step then finishes it.
  EXPECT_TRUE(sink.Contains("MoveY tween of Canvas/Popup: duration -1 is not a time; using 0"));
  EXPECT_TRUE(sink.Contains("MoveY tween of Canvas/Popup: delay -0.5 is not a time; using 0"));
  Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(popup.Position().y, 2);
}

}  // namespace
}  // namespace engine::test
