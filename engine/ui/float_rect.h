#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the bottom-left corner (y grows upward).
struct FloatRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  float Right() const { return x + w; }
  float Top() const { return y + h; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Size() const { return {w, h}; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  // Edges count as inside, so a tap on a shared edge reaches the topmost of the two.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Top(); }
  bool Overlaps(const FloatRect& o) const {
    return x < o.Right() && o.x < Right() && y < o.Top() && o.y < Top();
  }
  FloatRect Intersect(const FloatRect& o) const {
    float x0 = std::max(x, o.x);
    float y0 = std::max(y, o.y);
    float x1 = std::min(Right(), o.Right());
    float y1 = std::min(Top(), o.Top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // The rectangle spanned by two corners in any order.
  static FloatRect FromCorners(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

}  // namespace engine
