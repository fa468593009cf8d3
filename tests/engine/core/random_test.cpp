/*
 * Checks that Random repeats its sequence for a seed and keeps to its ranges: integer ranges leave
 * out the upper bound, real ones are checked against both ends. The generator is shared static
 * state, so tests that draw in bulk seed it first.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes integer and real draws so that both kinds take part in the comparison. Integers below 1000
// convert to float exactly.
std::vector<float> Draws(uint64_t seed) {
  Random::Seed(seed);
  std::vector<float> draws;
  for (int i = 0; i < 20; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-1.0f, 1.0f));
  }
  return draws;
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndHitEveryValue) {
  struct Case {
    int min;
    int maxExclusive;
  };
  const Case cases[] = {{0, 2}, {0, 3}, {-2, 2}, {1, 11}};
  Random::Seed(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With at most ten values, a thousand draws make a missed one vanishingly unlikely, and the
    // fixed seed keeps the outcome repeatable.
    for (int i = 0; i < 1000; ++i) {
      int v = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min)
        << "[" << c.min << ", " << c.maxExclusive << ")";
  }
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 4), 5);
}

TEST(RandomTest, RealRangesStayWithinBothEnds) {
  Random::Seed(11);
  // Each starts at the opposite end of the range, so the draws pull them apart.
  float lowest = 2, highest = -1;
  for (int i = 0; i < 10000; ++i) {
    float v = Random::Range(-1.0f, 2.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 2.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Spread over the whole range, not stuck in a corner of it.
  EXPECT_LT(lowest, -0.99f);
  EXPECT_GT(highest, 1.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
