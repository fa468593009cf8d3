#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {

struct State {
  uint64_t s = 0;
  bool seeded = false;
};

State& GetState() {
  static State state;
  return state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  GetState().s = seed;
  GetState().seeded = true;
}

// splitmix64: small, fast, good enough for a game and fully specified.
uint64_t Random::Next() {
  State& st = GetState();
  if (!st.seeded) {
    std::random_device device;
    st.s = (uint64_t{device()} << 32) ^ device();
    st.seeded = true;
  }
  uint64_t z = (st.s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Spans are tiny next to 2^64, so the modulo's bias is far below anything a player sees.
  uint64_t pick = Next() % span;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so that 0 and 1 are both reachable.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  uint32_t bits = static_cast<uint32_t>(Next() >> 40);
  return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
