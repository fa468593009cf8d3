// How loud a stored volume is heard.

#include "game/Scripts/Model/AudibleVolume.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AudibleVolumeTest, AStoredVolumeIsHeardWithinZeroToOne) {
  struct Case {
    float stored, heard;
  };
  // Values outside the range are held at its nearer end: 2 and infinity give 1, -3 gives 0. NaN
  // compares false with both ends, so it has no nearer one; it must give 1.
  const Case cases[] = {{0.25f, 0.25f},
                        {0, 0},
                        {1, 1},
                        {2, 1},
                        {-3, 0},
                        {std::numeric_limits<float>::infinity(), 1},
                        {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases)
    EXPECT_EQ(AudibleVolume(c.stored), c.heard) << c.stored;
}

}  // namespace
