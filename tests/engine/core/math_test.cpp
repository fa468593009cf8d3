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

}  // namespace
}  // namespace engine
