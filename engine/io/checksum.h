#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// FNV-1a, 64 bits: a quick checksum that catches damage. Anyone can recompute it, so it proves
// nothing about who wrote the bytes. Chain calls through `hash` to cover several parts.
inline constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = kFnvOffset);

// Sixteen lower-case hex digits.
std::string HexDigits(uint64_t value);

}  // namespace engine
