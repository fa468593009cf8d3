#pragma once

#include <cstdint>

namespace engine {

// The one shared random source. Unseeded it starts from the system's entropy; Seed makes
// every later draw repeatable (tests, replays). The generator and the range mappings are
// our own, so a seed gives the same draws with any standard library.
class Random {
 public:
  static void Seed(uint64_t seed);

  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);

  // A real number in [min, max], both ends included.
  static float Range(float min, float max);

  // A real number in [0, 1], both ends included.
  static float Value();

 private:
  static uint64_t Next();
};

}  // namespace engine
