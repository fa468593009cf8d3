#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The pixels that differ between two RGBA frames of one size (top row first, as a renderer
// reads them back), counted inside a window and outside it. The window is in screen pixels
// with the origin at the bottom-left corner: left <= x < right, bottom <= y < top.
struct ChangedPixels {
  int inside = 0;
  int outside = 0;
};

struct PixelWindow {
  int left, bottom, right, top;
};

inline ChangedPixels CountChangedPixels(const std::vector<uint8_t>& before,
                                        const std::vector<uint8_t>& after, int width, int height,
                                        PixelWindow window) {
  ChangedPixels counts;
  if (before.size() != after.size()) return counts;
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(row) * width + x) * 4;
      if (at + 4 > before.size() || std::memcmp(&before[at], &after[at], 3) == 0) continue;
      const bool in = x >= window.left && x < window.right && y >= window.bottom && y < window.top;
      ++(in ? counts.inside : counts.outside);
    }
  }
  return counts;
}
