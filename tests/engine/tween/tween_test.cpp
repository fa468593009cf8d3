#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tween_fixture.h"

namespace engine::test {
namespace {

// One object, "Popup" at (0.1, 0.2, 0.3), carrying every kind of tween target.
struct PopupRig : Rig {
  PopupRig()
      : popup(Make("Popup", {0.1f, 0.2f, 0.3f})),
        tint(popup.AddComponent<Tint>()),
        dial(popup.AddComponent<Dial>()) {}

  SceneObject& popup;
  Tint& tint;
  Dial& dial;
};

// Each kind of tween over 0.5 s, easing out-quad, and the value it animates as a Vec3.
struct Kind {
  const char* name;
  std::function<TweenHandle(PopupRig&, TweenOptions)> start;
  std::function<Vec3(PopupRig&)> read;
  Vec3 end;
  std::optional<Vec3> half;  // at 0.25 s: three quarters of the way
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Move",
       [](PopupRig& t, TweenOptions o) {
         return t.runner.Move(t.popup, {0.7f, -1.3f, 0.4f}, 0.5f, std::move(o));
       },
       [](PopupRig& t) { return t.popup.Position(); },
       {0.7f, -1.3f, 0.4f},
       Vec3{0.55f, -0.925f, 0.375f}},
      {"MoveY",
       [](PopupRig& t, TweenOptions o) {
         return t.runner.MoveY(t.popup, 2.2f, 0.5f, std::move(o));
       },
       [](PopupRig& t) { return t.popup.Position(); },
       {0.1f, 2.2f, 0.3f},
       Vec3{0.1f, 1.7f, 0.3f}},
      {"Scale",
       [](PopupRig& t, TweenOptions o) {
         return t.runner.Scale(t.popup, {3, 3, 3}, 0.5f, std::move(o));
       },
       [](PopupRig& t) { return t.popup.LocalScale(); },
       {3, 3, 3},
       Vec3{2.5f, 2.5f, 2.5f}},
      {"Fade of a colour",  // read as (alpha, red, blue): only alpha changes
       [](PopupRig& t, TweenOptions o) { return t.runner.Fade(t.tint, 0.1f, 0.5f, std::move(o)); },
       [](PopupRig& t) {
         return Vec3{t.tint.color.a, t.tint.color.r, t.tint.color.b};
       },
       {0.1f, 0.2f, 0.6f},
       Vec3{0.325f, 0.2f, 0.6f}},
      {"Fade of a float",
       [](PopupRig& t, TweenOptions o) {
         Dial* d = &t.dial;
         return t.runner.Fade(
             t.dial, [d] { return d->value; }, [d](float v) { d->value = v; }, -2, 0.5f,
             std::move(o));
       },
       [](PopupRig& t) {
         return Vec3{t.dial.value, 0, 0};
       },
       {-2, 0, 0},
       Vec3{1, 0, 0}},
      {"Value",
       [](PopupRig& t, TweenOptions o) {
         Dial* d = &t.dial;
         return t.runner.Value(
             t.dial, [d] { return d->value; }, [d](float v) { d->value = v; }, 5, 0.5f,
             std::move(o));
       },
       [](PopupRig& t) {
         return Vec3{t.dial.value, 0, 0};
       },
       {5, 0, 0},
       Vec3{6.25f, 0, 0}},
      {"Shake",
       [](PopupRig& t, TweenOptions o) {
         return t.runner.ShakePosition(t.popup, 0.5f, {.strength = 0.3f}, std::move(o));
       },
       [](PopupRig& t) { return t.popup.LocalPosition(); },
       {0.1f, 0.2f, 0.3f},
       std::nullopt},
  };
  return kinds;
}

// Standing still for a while under time scale 0, then 30 frames of 1/60 s at scale 1.
TEST(KindTest, FrozenAtScaleZeroThenEndsExactlyOnTargetWithOneCallback) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    PopupRig t;
    int completions = 0;
    t.world.GetTime().SetScale(0);
    const Vec3 before = kind.read(t);
    TweenHandle handle =
        kind.start(t, {.ease = Ease::OutQuad, .onComplete = [&] { ++completions; }});
    t.Step(100);
    EXPECT_EQ(kind.read(t), before) << "time stands still";
    EXPECT_TRUE(handle.IsActive());

    t.world.GetTime().SetScale(1);
    t.Step(15);
    if (kind.half) ExpectNear(kind.read(t), *kind.half);
    t.Step(14);
    EXPECT_EQ(completions, 0) << "after 29 frames";
    EXPECT_TRUE(handle.IsActive());
    t.Step();
    EXPECT_EQ(kind.read(t), kind.end) << "exactly at the end";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    t.Step(30);
    EXPECT_EQ(completions, 1) << "only once";
    EXPECT_EQ(kind.read(t), kind.end);
    EXPECT_EQ(t.runner.ActiveCount(), 0);
    EXPECT_EQ(t.sink.CountErrors(), 0);
  }
}

using TimeScaleTest = TweenTest;

// Frame steps and durations are floats: their sums must not spill into one more frame.
TEST_F(TimeScaleTest, DurationIsInScaledSeconds) {
  struct Case {
    float scale;
    float dt;
    float duration;
    int frames;
  };
  const Case cases[] = {
      {1, Time::kFixedStep, 0.5f, 30},
      {2, Time::kFixedStep, 0.5f, 15},
      {0.5f, Time::kFixedStep, 0.5f, 60},
      {1, 0.1f, 0.3f, 3},
      {1, 0.1f, 0.7f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << c.scale << ", frame " << c.dt << ", duration " << c.duration);
    SceneObject& object = Make("Object");
    bool done = false;
    world.GetTime().SetScale(c.scale);
    runner.Move(object, {1, 0, 0}, c.duration, {.onComplete = [&] { done = true; }});
    Step(c.frames - 1, c.dt);
    EXPECT_FALSE(done);
    EXPECT_LT(object.Position().x, 1);
    Step(1, c.dt);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.Position().x, 1);
  }
}

using DelayTest = TweenTest;

// The tween starts from wherever the object is when its delay is over.
TEST_F(DelayTest, WaitsThenStartsFromWhereTheObjectIsThen) {
  SceneObject& object = Make("Object");
  bool done = false;
  TweenHandle handle =
      runner.Move(object, {1, 0, 0}, 0.5f, {.delay = 0.25f, .onComplete = [&] { done = true; }});
  Step(5);
  object.SetPosition({5, 0, 0});
  Step(9);
  EXPECT_EQ(object.Position(), Vec3(5, 0, 0)) << "still waiting after 14 frames";
  EXPECT_TRUE(handle.IsActive());
  Step(16);
  ExpectNear(object.Position(), {3, 0, 0});
  Step(14);
  EXPECT_FALSE(done) << "after 44 frames";
  Step();
  EXPECT_TRUE(done) << "after the delay and the duration";
  EXPECT_EQ(object.Position(), Vec3(1, 0, 0));
}

TEST_F(DelayTest, DelayDoesNotRunWhileTimeStandsStill) {
  SceneObject& object = Make("Object");
  world.GetTime().SetScale(0);
  runner.Move(object, {1, 0, 0}, 0.5f, {.delay = 0.25f});
  Step(100);
  world.GetTime().SetScale(1);
  Step(15);
  EXPECT_NEAR(object.Position().x, 0, 1e-5f);
  Step(30);
  EXPECT_EQ(object.Position().x, 1);
}

using ReplaceTest = TweenTest;

// A popup whose rise is triggered again half-way: the new rise takes over from where the
// old one got to, and only the new one's callback runs.
TEST_F(ReplaceTest, LaterTweenOfTheSameKindTakesOverWithoutAJump) {
  SceneObject& popup = Make("Popup");
  int first = 0;
  int second = 0;
  TweenHandle old = runner.MoveY(popup, 2, 1, {.onComplete = [&] { ++first; }});
  Step(30);
  const float reached = popup.Position().y;
  ASSERT_NEAR(reached, 1, 1e-5f);
  TweenHandle now = runner.MoveY(popup, 4, 1, {.onComplete = [&] { ++second; }});
  Step();
  EXPECT_FALSE(old.IsActive());
  EXPECT_NEAR(popup.Position().y, reached + (4 - reached) / 60, 1e-5f);
  Step(59);
  EXPECT_EQ(popup.Position().y, 4);
  Step(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// A delayed tween leaves the running one alone until its own start.
TEST_F(ReplaceTest, DelayedTweenReplacesOnlyWhenItStarts) {
  SceneObject& popup = Make("Popup");
  TweenHandle old = runner.MoveY(popup, 2, 1);
  TweenHandle later = runner.MoveY(popup, -2, 1, {.delay = 0.5f});
  Step(29);
  EXPECT_TRUE(old.IsActive());
  EXPECT_NEAR(popup.Position().y, 2 * 29 / 60.0f, 1e-5f);
  Step();
  EXPECT_FALSE(old.IsActive());
  Step(60);
  EXPECT_EQ(popup.Position().y, -2);
}

TEST_F(ReplaceTest, DifferentKindsOnOneObjectAllRun) {
  SceneObject& explosion = Make("Explosion");
  Tint& tint = explosion.AddComponent<Tint>();
  int done = 0;
  auto count = [&] { ++done; };
  runner.MoveY(explosion, 1, 0.5f, {.onComplete = count});
  runner.Move(explosion, {0, 0, 2}, 0.5f, {.onComplete = count});
  runner.Scale(explosion, {3, 3, 3}, 0.5f, {.onComplete = count});
  runner.Fade(tint, 0, 0.5f, {.onComplete = count});
  // A value tween on the faded component (a picture's draw scale) leaves the fade running.
  Tint* t = &tint;
  runner.Value(
      tint, [t] { return t->color.r; }, [t](float r) { t->color.r = r; }, 0.25f, 0.5f,
      {.onComplete = count});
  Step(30);
  EXPECT_EQ(done, 5);
  EXPECT_EQ(explosion.LocalScale(), Vec3(3, 3, 3));
  EXPECT_EQ(tint.color.a, 0);
  EXPECT_EQ(tint.color.r, 0.25f);
}

// Fades of two different components on one object are not the same target.
TEST_F(ReplaceTest, SameKindOnDifferentTargetsAllRun) {
  SceneObject& label = Make("Label");
  Tint& text = label.AddComponent<Tint>();
  Tint& shadow = label.AddComponent<Tint>();
  runner.Fade(text, 0, 0.5f);
  runner.Fade(shadow, 0.5f, 0.5f);
  Step(30);
  EXPECT_EQ(text.color.a, 0);
  EXPECT_EQ(shadow.color.a, 0.5f);
}

using ChainTest = TweenTest;

// A decoration that bobs for ever: each completion starts the next swing. The swing made in
// a callback takes its first step in the next frame, so no frame is skipped or doubled.
TEST_F(ChainTest, CompletionStartsTheNextSwingFromTheNextFrame) {
  SceneObject& cloud = Make("Cloud");
  int swings = 0;
  std::function<void()> rise;
  auto fall = [&] {
    ++swings;
    runner.MoveY(cloud, 0, 0.5f, {.ease = Ease::InOutSine, .onComplete = rise});
  };
  rise = [&] {
    ++swings;
    runner.MoveY(cloud, 0.5f, 0.5f, {.ease = Ease::InOutSine, .onComplete = fall});
  };
  rise();
  Step(30);
  EXPECT_EQ(cloud.Position().y, 0.5f);
  EXPECT_EQ(swings, 2) << "the fall was made";
  Step();
  EXPECT_LT(cloud.Position().y, 0.5f);
  EXPECT_GT(cloud.Position().y, 0.49f) << "one frame into the fall, not two";
  Step(29);
  EXPECT_EQ(cloud.Position().y, 0);
  Step(30 * 6);
  EXPECT_EQ(swings, 9);
  EXPECT_EQ(runner.ActiveCount(), 1);
}

}  // namespace
}  // namespace engine::test
