/*
 * Computes a chainable FNV-1a hash and writes 64-bit values as fixed-width hex.
 */
#include "engine/io/checksum.h"

namespace engine {

uint64_t Fnv1a64(std::string_view bytes, uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string HexDigits(uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the last digit backwards: 0x2f gives fourteen zeros, then "2f".
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = kHex[value & 0xf];
  return text;
}

}  // namespace engine
