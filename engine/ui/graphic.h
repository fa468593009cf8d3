#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui_component.h"

namespace engine {

class UiControl;

// What Image and Text share: a colour, whether taps stop on it (raycast target), and how it
// is drawn. Graphics are drawn by their canvas (the Drawable), which lays out its whole tree
// in one pass; a graphic under no canvas is not drawn. The drawn alpha multiplies the
// colour's alpha, every enclosing CanvasGroup's alpha and the tint of a control that uses
// this graphic as its face, or else of the button it belongs to (its icon, its label).
class UiGraphic : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Graphic; }

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The control tinting this graphic (pressed, disabled), if any.
  UiControl* TintedBy() const { return tintedBy_.Get(); }
  // The control whose selection this graphic marks: drawn only while it is selected.
  UiControl* MarksSelectionOf() const { return marksSelectionOf_.Get(); }

  // Adds this graphic's drawing at placement, transparent or not (the renderer skips what
  // cannot be seen, a warm-up makes its pictures); called by its canvas.
  virtual void Draw(DrawList& list, const UiPlacement& placement) const = 0;

 protected:
  // The item's key, centre and size from the placement, and the drawn colour.
  DrawItem BaseItem(DrawItem::Kind kind, const UiPlacement& placement) const;
  Color DrawnColor(const UiPlacement& placement) const;
  // The control whose state this graphic shows: the one it is the face of, or else the
  // button it sits on or under.
  const UiControl* StateSource() const;
  // How far a pressed button's graphics are drawn down, in output units.
  Vec2 PressOffset(const UiPlacement& placement) const;

 private:
  friend class UiControl;

  Color color_;
  bool raycastTarget_ = true;
  Ref<UiControl> tintedBy_;
  Ref<UiControl> marksSelectionOf_;
};

}  // namespace engine
