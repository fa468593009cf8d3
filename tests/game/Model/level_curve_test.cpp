#include "game/Scripts/Model/LevelCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelCurveTest, ExperienceNeededOnReachingEachLevel) {
  struct Case {
    int level;
    int maxExperience;
  };
  // 18, 36 and 77 are levels where the 64-bit linear part falls just below a whole number.
  const Case cases[] = {{1, 189},  {2, 249},  {3, 298},   {4, 340},  {5, 379},
                        {6, 414},  {7, 447},  {8, 479},   {9, 510},  {10, 539},
                        {11, 568}, {12, 596}, {15, 677},  {17, 729}, {18, 753},
                        {19, 779}, {20, 804}, {36, 1180}, {77, 2074}};
  for (const Case& c : cases) {
    EXPECT_EQ(MaxExperienceForLevel(c.level), c.maxExperience) << "level " << c.level;
  }
}

}  // namespace
