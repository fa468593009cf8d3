#include "game/Scripts/Model/ProductPrice.h"

#include <algorithm>
#include <limits>

int ClampedPrice(int price, int increment, int level) {
  // |increment × level| < 2^62, so the sum cannot overflow 64 bits either.
  std::int64_t exact = static_cast<std::int64_t>(price) +
                       static_cast<std::int64_t>(increment) * static_cast<std::int64_t>(level);
  return static_cast<int>(
      std::clamp<std::int64_t>(exact, 0, std::numeric_limits<std::int32_t>::max()));
}
