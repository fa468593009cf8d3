/*
 * Pins each easing curve to its values at a quarter and half of its run, with exact ends and
 * clamped progress. A second test samples OutBack finely to find how far it passes its end.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(EasingTest, CurvesAtKeyPoints) {
  struct Case {
    const char* name;
    Ease ease;
    float at25;
    float at50;
  };
  // For example, InQuad at 0.25 is 0.25 squared, 0.0625, and OutQuad is 1 - 0.75 squared, 0.4375.
  const Case cases[] = {
      {"Linear", Ease::Linear, 0.25f, 0.5f},
      {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
      {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
      {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
      {"InSine", Ease::InSine, 0.0761205f, 0.2928932f},
      {"OutSine", Ease::OutSine, 0.3826834f, 0.7071068f},
      {"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f},
      {"OutBack", Ease::OutBack, 0.8174095f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Eased(c.ease, 0), 0);
    EXPECT_NEAR(Eased(c.ease, 0.25f), c.at25, 1e-6f);
    EXPECT_NEAR(Eased(c.ease, 0.5f), c.at50, 1e-6f);
    EXPECT_EQ(Eased(c.ease, 1), 1);
    // Progress outside the run is clamped, never extrapolated.
    EXPECT_EQ(Eased(c.ease, -0.5f), 0);
    EXPECT_EQ(Eased(c.ease, 1.5f), 1);
  }
}

TEST(EasingTest, OutBackOvershootsALittleThenSettlesOnItsEnd) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i)
    peak = std::max(peak, Eased(Ease::OutBack, static_cast<float>(i) / 100));
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  // Close to the end it is still above 1, so it comes back down to its end.
  EXPECT_GT(Eased(Ease::OutBack, 0.95f), 1);
}

}  // namespace
}  // namespace engine
