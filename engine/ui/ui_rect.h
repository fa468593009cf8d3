#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/float_rect.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Where a UI object sits in its parent's rect. The anchors are fractions of the parent's
// rect (0, 0 bottom-left to 1, 1 top-right); when they differ the rect stretches with the
// parent. sizeDelta is added to the anchors' span; the anchored position is the pivot's
// offset from the anchors' reference point, in the parent's canvas units. Children follow
// their parent. The anchored position is the object's local position (x, y), so that moving
// or shaking the object moves the control; its local scale scales the rect about the pivot.
// The object's rotation is not used by UI. Inside a layout group the group places the rect.
class UiRect : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Rect; }

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetAnchorMin(Vec2 min) { anchorMin_ = min; }
  void SetAnchorMax(Vec2 max) { anchorMax_ = max; }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // Shorthands: fill the parent (with an inset on every side), or a fixed size placed
  // around an anchor point of the parent.
  void Stretch(float inset = 0);
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});

  // The rect on screen: pixels, origin at the bottom-left, for a screen canvas; world units
  // for a world canvas. Empty when the object is under no canvas.
  FloatRect ScreenRect() const;
  FloatRect ScreenRect(Vec2 screenSize) const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
