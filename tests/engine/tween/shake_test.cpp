/*
 * Records where a shaken picture is on each frame of a one-second shake and checks the path: its
 * reach, its plane, its fading and its exact return to the start. The directions come from the
 * global random generator, so seeding it must repeat a path. The last test interrupts shakes
 * part-way, where the picture has to go back to its origin and not stay displaced.
 */
#include "engine/tween/shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_runner.h"
#include "tween_fixture.h"

namespace engine::test {
namespace {

// A button picture in a panel: the shake works on the local position.
class ShakeTest : public TweenTest {
 protected:
  // The panel is away from the world's origin, so local and world positions differ and mixing them
  // up would show. It is declared before the image, which needs it as parent.
  ShakeTest() : panel(Make("Panel", {5, 5, 0})), image(scene().CreateObject("Image", &panel)) {
    image.SetLocalPosition(origin);
  }

  // The local positions of a whole 1-second shake of strength 10, one per frame.
  std::vector<Vec3> Record(ShakeSettings settings) {
    runner.ShakePosition(image, 1, settings);
    std::vector<Vec3> path;
    // Sixty steps cover the whole second, so the last position recorded is that of a finished
    // shake.
    for (int i = 0; i < 60; ++i) {
      Step();
      path.push_back(image.LocalPosition());
    }
    return path;
  }

  static float Offset(Vec3 p) { return (p - origin).Length(); }

  static constexpr Vec3 origin{1, 2, 3};
  SceneObject& panel;
  SceneObject& image;
};

TEST_F(ShakeTest, ShakesWithinItsStrengthAndEndsExactlyAtItsOrigin) {
  struct Case {
    const char* name;
    ShakeSettings settings;
  };
  const Case cases[] = {
      {"fading", {.strength = 10, .vibrato = 10, .randomness = 90}},
      {"not fading", {.strength = 10, .vibrato = 10, .randomness = 90, .fadeOut = false}},
      {"straight back and forth", {.strength = 10, .vibrato = 10, .randomness = 0}},
      {"one swing", {.strength = 10, .vibrato = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one image. That works because each shake has ended at the origin before the
    // next begins.
    std::vector<Vec3> path = Record(c.settings);
    float largest = 0;
    for (Vec3 p : path) {
      EXPECT_EQ(p.z, origin.z) << "stays in its plane";
      largest = std::max(largest, Offset(p));
    }
    EXPECT_LE(largest, 10.001f);
    EXPECT_GT(largest, 3) << "it visibly shook";
    EXPECT_EQ(path.back(), origin);
    EXPECT_EQ(runner.ActiveCount(), 0);
  }
}

TEST_F(ShakeTest, FadingShakeSettlesTowardsTheEnd) {
  std::vector<Vec3> path = Record({.strength = 10, .vibrato = 10, .randomness = 90});
  float early = 0;
  float late = 0;
  // The first 20 frames against the last 15: the largest offset has to fall by more than half.
  for (int i = 0; i < 20; ++i)
    early = std::max(early, Offset(path[i]));
  for (int i = 45; i < 60; ++i)
    late = std::max(late, Offset(path[i]));
  EXPECT_LT(late, early / 2);
}

TEST_F(ShakeTest, SeededRunsRepeat) {
  Random::Seed(42);
  const std::vector<Vec3> first = Record({.strength = 10});
  Random::Seed(42);
  EXPECT_EQ(Record({.strength = 10}), first);
  Random::Seed(43);
  EXPECT_NE(Record({.strength = 10}), first);
}

TEST_F(ShakeTest, AShakeWithAHeadingAndNoRandomnessDrawsNothing) {
  Random::Seed(42);
  // The first value after this seed. If the shake drew even one number, the next Value call would
  // return a later one.
  const float expected = Random::Value();
  Random::Seed(42);
  std::vector<Vec3> path = Record({.strength = 10, .randomness = 0, .heading = 0});
  EXPECT_EQ(Random::Value(), expected);
  // Straight along x, back and forth.
  float farthest = 0;
  for (Vec3 p : path) {
    EXPECT_NEAR(p.y, origin.y, 1e-4f);
    farthest = std::max(farthest, std::abs(p.x - origin.x));
  }
  EXPECT_GT(farthest, 3);
}

// Killed or re-triggered part-way, the picture never stays off its place.
TEST_F(ShakeTest, KilledOrReplacedShakeLeavesTheOriginWhereItWas) {
  TweenHandle shake = runner.ShakePosition(image, 1, {.strength = 10});
  Step(7);
  // Makes sure the picture is displaced now; otherwise the check after the kill would prove
  // nothing.
  ASSERT_NE(image.LocalPosition(), origin);
  shake.Kill();
  // No step in between: unlike a killed move, a killed shake puts the picture back at once.
  EXPECT_EQ(image.LocalPosition(), origin);

  runner.ShakePosition(image, 1, {.strength = 10});
  Step(7);
  ASSERT_NE(image.LocalPosition(), origin);
  bool done = false;
  // Starts while the picture is off its place, so it must shake around the first shake's origin
  // and not around where the picture happens to be.
  runner.ShakePosition(image, 1, {.strength = 10}, {.onComplete = [&] { done = true; }});
  Step(60);
  EXPECT_TRUE(done);
  EXPECT_EQ(image.LocalPosition(), origin);
}

}  // namespace
}  // namespace engine::test
