// How far a finger steers the dropper: the same share of the reference view moves it as far on
// every screen and at every frame rate, and not at all while time stands still.

#include "game/Scripts/Model/SwipeSteer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kSensitivity = 0.09f;  // the record's default
constexpr float kSpeed = 5;            // GameManager.moveSpeed

// A swipe across 15 % of the reference's width (as that width is shown on the screen) over
// 0.25 s, in frames of frameTime seconds.
float Swipe(engine::Vec2 screen, float frameTime, float timeScale) {
  const float shown = 1080 * std::fmin(screen.x / 1080, screen.y / 1920);
  const int frames = static_cast<int>(std::lround(0.25f / frameTime));
  const float step = 0.15f * shown / static_cast<float>(frames);
  float moved = 0;
  for (int i = 0; i < frames; ++i)
    moved += SwipeSteer(step, screen, kSensitivity, kSpeed, timeScale);
  return moved;
}

TEST(SwipeSteerTest, TheSameShareOfTheViewSteersAsFarOnEveryScreenAndFrameRate) {
  // 162 reference units x 0.09 x 5 / 60 a frame's step.
  const float expected = 0.15f * 1080 * kSensitivity * kSpeed / 60;
  struct Case {
    const char* name;
    engine::Vec2 screen;
    float frameTime;
    float timeScale;
    float moved;
  };
  const Case cases[] = {
      {"1080 x 1920 at 60", {1080, 1920}, 1.0f / 60, 1, expected},
      {"540 x 960 at 60", {540, 960}, 1.0f / 60, 1, expected},
      {"1080 x 2400 at 60", {1080, 2400}, 1.0f / 60, 1, expected},
      {"1440 x 3200 at 60", {1440, 3200}, 1.0f / 60, 1, expected},
      {"landscape 1920 x 1080 at 60", {1920, 1080}, 1.0f / 60, 1, expected},
      {"540 x 960 at 30", {540, 960}, 1.0f / 30, 1, expected},
      {"540 x 960 at 120", {540, 960}, 1.0f / 120, 1, expected},
      {"1080 x 2400 at 30", {1080, 2400}, 1.0f / 30, 1, expected},
      {"landscape at 120", {1920, 1080}, 1.0f / 120, 1, expected},
      {"half speed", {1080, 2400}, 1.0f / 60, 0.5f, expected / 2},
      {"stopped", {1080, 2400}, 1.0f / 60, 0, 0},
      {"stopped at 30", {540, 960}, 1.0f / 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Swipe(c.screen, c.frameTime, c.timeScale), c.moved, 1e-4f);
  }
}

TEST(SwipeSteerTest, AReferencePhoneAtSixtyFramesMovesAsBeforeAndAnEmptyScreenAsTheReference) {
  // pixels x sensitivity x speed x 1/60 s: what a 1080-wide phone steered before.
  EXPECT_FLOAT_EQ(SwipeSteer(100, {1080, 1920}, kSensitivity, kSpeed, 1),
                  100 * kSensitivity * kSpeed * (1.0f / 60));
  EXPECT_FLOAT_EQ(SwipeSteer(-40, {1080, 2400}, kSensitivity, kSpeed, 1),
                  -40 * kSensitivity * kSpeed * (1.0f / 60));
  // Before the first frame knows the screen, pixels count as reference units.
  EXPECT_FLOAT_EQ(SwipeSteer(100, {0, 0}, kSensitivity, kSpeed, 1),
                  SwipeSteer(100, {1080, 1920}, kSensitivity, kSpeed, 1));
}

}  // namespace
