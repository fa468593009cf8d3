#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/float_rect.h"
#include "engine/ui/ui_component.h"

namespace engine {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Where the block of children sits inside the padded area, and each child across the
// layout's axis.
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Places the active children of its object in hierarchy order, overriding their own anchors
// and position (their sizeDelta is their size unless the group controls it). Children that
// are inactive or marked for destruction take no room. With fit content, the group's own
// rect grows along its layout axis (the width of a horizontal layout, the height of the
// others) to hold its children, as a scroll view's content does.
class LayoutGroup : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Layout; }

  const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding padding) { padding_ = padding; }
  ChildAlignment Alignment() const { return alignment_; }
  void SetAlignment(ChildAlignment alignment) { alignment_ = alignment; }
  bool FitsContent() const { return fitContent_; }
  void SetFitContent(bool fit) { fitContent_ = fit; }

  // The children's rects in the group's own rect area, one per size, in the same units.
  virtual std::vector<FloatRect> Arrange(const FloatRect& area,
                                         const std::vector<Vec2>& sizes) const = 0;
  // The room the children need, padding included, for an area of this size.
  virtual Vec2 ContentSize(Vec2 area, const std::vector<Vec2>& sizes) const = 0;
  // The axis fit content grows: 0 for x, 1 for y.
  virtual int GrowAxis() const = 0;

 protected:
  FloatRect Inner(const FloatRect& area) const;
  // Horizontal and vertical placement of a block of this size inside inner.
  float AlignX(const FloatRect& inner, float width) const;
  float AlignY(const FloatRect& inner, float height) const;  // the block's bottom

 private:
  Padding padding_;
  ChildAlignment alignment_ = ChildAlignment::UpperLeft;
  bool fitContent_ = false;
};

// A row (horizontal) or a column (vertical, first child on top), spacing between children.
// Controlling the size along the axis shares the room equally among the children; across
// the axis it makes every child as wide (or tall) as the padded area.
class LinearLayout : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  void SetControlChildSize(bool alongAxis, bool acrossAxis) {
    controlAlong_ = alongAxis;
    controlAcross_ = acrossAxis;
  }

  std::vector<FloatRect> Arrange(const FloatRect& area,
                                 const std::vector<Vec2>& sizes) const override;
  Vec2 ContentSize(Vec2 area, const std::vector<Vec2>& sizes) const override;
  int GrowAxis() const override { return vertical_ ? 1 : 0; }

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  float spacing_ = 0;
  bool controlAlong_ = false;
  bool controlAcross_ = false;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(true) {}
};

// Equal cells in rows from the top-left, left to right. Columns: a fixed count, or 0 for as
// many as fit the padded width.
class GridLayout : public LayoutGroup {
 public:
  Vec2 CellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { cellSize_ = size; }
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
  int Columns() const { return columns_; }
  void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }

  std::vector<FloatRect> Arrange(const FloatRect& area,
                                 const std::vector<Vec2>& sizes) const override;
  Vec2 ContentSize(Vec2 area, const std::vector<Vec2>& sizes) const override;
  int GrowAxis() const override { return 1; }

 private:
  int ColumnsFor(float innerWidth, int count) const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_;
  int columns_ = 0;
};

}  // namespace engine
