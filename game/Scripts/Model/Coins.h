#pragma once

// What scoring pays into the player's coin balance.

// Points per coin: a merge of small fruits pays little, a big merge pays well.
inline constexpr int kPointsPerCoin = 10;

// The coins a score of points pays: one per kPointsPerCoin points, plus one so that every
// merge pays something.
constexpr int CoinsForPoints(int points) {
  return points / kPointsPerCoin + 1;
}
