/*
 * Turns child sizes into child rects, and into the room those children need. Y grows upwards, so
 * columns and grid rows start at the block's top edge and subtract. Each Arrange takes off the
 * padding, measures the children as one block, aligns that block and then steps through it in the
 * order of sizes. The results depend only on the group's settings and the arguments, so callers
 * must pass sizes in the same order in which they hand out the rects.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 0 left, 1 center, 2 right.
int Column(ChildAlignment a) {
  // Relies on the enum's order, three columns to a row: MiddleRight is 5, so column 2 here and row
  // 1 in Row.
  return static_cast<int>(a) % 3;
}

// 0 upper, 1 middle, 2 lower.
int Row(ChildAlignment a) {
  return static_cast<int>(a) / 3;
}

}  // namespace

FloatRect LayoutGroup::Inner(const FloatRect& area) const {
  return {area.x + padding_.left, area.y + padding_.bottom, area.w - padding_.left - padding_.right,
          area.h - padding_.top - padding_.bottom};
}

float LayoutGroup::AlignX(const FloatRect& inner, float width) const {
  switch (Column(alignment_)) {
    case 0:
      return inner.x;
    case 1:
      // A block wider than the room sticks out equally on both sides: width 140 in 100 starts at
      // -20.
      return inner.x + (inner.w - width) / 2;
    default:
      return inner.Right() - width;
  }
}

float LayoutGroup::AlignY(const FloatRect& inner, float height) const {
  switch (Row(alignment_)) {
    case 0:
      return inner.Top() - height;
    case 1:
      return inner.y + (inner.h - height) / 2;
    default:
      return inner.y;
  }
}

std::vector<FloatRect> LinearLayout::Arrange(const FloatRect& area,
                                             const std::vector<Vec2>& sizes) const {
  std::vector<FloatRect> slots;
  if (sizes.empty()) return slots;
  FloatRect inner = Inner(area);
  int n = static_cast<int>(sizes.size());
  float innerAlong = vertical_ ? inner.h : inner.w;
  // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each. The early return above
  // keeps n from being zero.
  float shared = (innerAlong - spacing_ * static_cast<float>(n - 1)) / static_cast<float>(n);

  auto along = [&](Vec2 s) { return controlAlong_ ? shared : (vertical_ ? s.y : s.x); };
  float block = spacing_ * static_cast<float>(n - 1);
  for (Vec2 s : sizes)
    block += along(s);

  if (vertical_) {
    // AlignY gives the block's bottom, so adding its height gives the top edge that the first
    // child hangs from.
    float top = AlignY(inner, block) + block;
    for (Vec2 s : sizes) {
      float h = along(s);
      float w = controlAcross_ ? inner.w : s.x;
      float x = controlAcross_ ? inner.x : AlignX(inner, w);
      slots.push_back({x, top - h, w, h});
      top -= h + spacing_;
    }
  } else {
    float left = AlignX(inner, block);
    for (Vec2 s : sizes) {
      float w = along(s);
      float h = controlAcross_ ? inner.h : s.y;
      float y = controlAcross_ ? inner.y : AlignY(inner, h);
      slots.push_back({left, y, w, h});
      left += w + spacing_;
    }
  }
  return slots;
}

Vec2 LinearLayout::ContentSize(Vec2 /*area*/, const std::vector<Vec2>& sizes) const {
  // Adds up the children's own sizes even when controlAlong_ is set. A column fitted to heights 40
  // and 60 is thus 100 long without spacing, and Arrange then shares that out as 50 each.
  const Padding& p = GetPadding();
  float along = sizes.empty() ? 0 : spacing_ * static_cast<float>(sizes.size() - 1);
  float across = 0;
  for (Vec2 s : sizes) {
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  if (vertical_) return {across + p.left + p.right, along + p.top + p.bottom};
  return {along + p.left + p.right, across + p.top + p.bottom};
}

int GridLayout::ColumnsFor(float innerWidth, int count) const {
  int columns = columns_;
  if (columns == 0) {
    float step = cellSize_.x + spacing_.x;
    // Columns need one gap fewer than their number, so one spacing is added before dividing: width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3.
    columns = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing_.x) / step)) : 1;
  }
  // No more columns than children, so a single short row is aligned by its real width; at least
  // one, since callers divide by the result.
  return std::max(1, std::min(columns, std::max(count, 1)));
}

std::vector<FloatRect> GridLayout::Arrange(const FloatRect& area,
                                           const std::vector<Vec2>& sizes) const {
  std::vector<FloatRect> slots;
  if (sizes.empty()) return slots;
  FloatRect inner = Inner(area);
  int n = static_cast<int>(sizes.size());
  int columns = ColumnsFor(inner.w, n);
  // Rounds up: 7 children in 3 columns make 9 / 3 = 3 rows.
  int rows = (n + columns - 1) / columns;
  float blockW =
      static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x;
  float blockH = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
  float left = AlignX(inner, blockW);
  float top = AlignY(inner, blockH) + blockH;
  for (int i = 0; i < n; ++i) {
    float x = left + static_cast<float>(i % columns) * (cellSize_.x + spacing_.x);
    float y = top - static_cast<float>(i / columns) * (cellSize_.y + spacing_.y) - cellSize_.y;
    slots.push_back({x, y, cellSize_.x, cellSize_.y});
  }
  return slots;
}

Vec2 GridLayout::ContentSize(Vec2 area, const std::vector<Vec2>& sizes) const {
  const Padding& p = GetPadding();
  int n = static_cast<int>(sizes.size());
  if (n == 0) return {p.left + p.right, p.top + p.bottom};
  // Must be the same width that Inner gives Arrange, or the height would be computed for a
  // different number of rows.
  int columns = ColumnsFor(area.x - p.left - p.right, n);
  int rows = (n + columns - 1) / columns;
  return {static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x +
              p.left + p.right,
          static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y +
              p.top + p.bottom};
}

}  // namespace engine
