/*
 * Checks integer arithmetic that stops at the ends of the int range instead of overflowing, and
 * the conversion of floats that may lie outside it. Both tests are tables of edge values.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, StopsAtTheEdgesOfTheRange) {
  struct Case {
    int a;
    int b;
    int sum;
    int difference;
  };
  // With kMax - 44 and 89 the true sum is 45 too large and is held at kMax. For -1 minus kMin the
  // result is exactly kMax, so nothing is cut off there.
  const Case cases[] = {
      {2, 3, 5, -1},          {kMax, 1, kMax, kMax - 1},  {kMax - 44, 89, kMax, kMax - 133},
      {kMax, kMax, kMax, 0},  {kMin, -1, kMin, kMin + 1}, {kMin, 1, kMin + 1, kMin},
      {0, kMin, kMin, kMax},  // -kMin does not fit: held at kMax
      {-1, kMin, kMin, kMax}, {kMin, kMin, kMin, 0},      {kMax, kMin, -1, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
}

TEST(Saturating, AFloatBeyondTheRangeConvertsToItsEdge) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int converted;
    bool fits;
  };
  // Near 2^31 floats are sparse: 2147483520 is the last one below it and -2147483904 the first
  // beyond kMin. kMin itself is a float and fits.
  const Case cases[] = {
      {2.9f, 2, true},
      {-2.9f, -2, true},
      {2147483520.0f, 2147483520, true},
      {2147483648.0f, kMax, false},
      {-2147483648.0f, kMin, true},
      {-2147483904.0f, kMin, false},
      {1e12f, kMax, false},
      {-1e12f, kMin, false},
      {kInf, kMax, false},
      {-kInf, kMin, false},
      {std::numeric_limits<float>::quiet_NaN(), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingToInt32(c.value), c.converted) << c.value;
    EXPECT_EQ(FitsInt32(c.value), c.fits) << c.value;
  }
}

}  // namespace
}  // namespace engine
