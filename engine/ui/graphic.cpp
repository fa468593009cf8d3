#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"

namespace engine {

namespace {

// The button a graphic belongs to: the nearest control on its object or above it, within its
// canvas, when that control is a button. A button's icon and label then look pressed and
// disabled with its face; the parts of toggles and sliders keep their own looks.
const Button* ButtonAbove(const UiGraphic& graphic) {
  for (const SceneObject* o = &graphic.Owner(); o; o = o->Parent()) {
    if (const UiControl* control = o->GetComponent<UiControl>())
      return dynamic_cast<const Button*>(control);
    if (o->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

}  // namespace

const UiControl* UiGraphic::StateSource() const {
  if (const UiControl* face = tintedBy_.Get()) return face;
  return ButtonAbove(*this);
}

Color UiGraphic::DrawnColor(const UiPlacement& placement) const {
  Color c = color_;
  if (const UiControl* control = StateSource()) {
    Color tint = control->StateTint();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  c.a *= placement.alpha;
  if (const UiControl* marked = marksSelectionOf_.Get(); marked && !marked->ShowsSelection())
    c.a = 0;
  return c;
}

Vec2 UiGraphic::PressOffset(const UiPlacement& placement) const {
  const Button* button = dynamic_cast<const Button*>(StateSource());
  if (!button || !button->IsPressed() || !button->IsInteractable()) return {0, 0};
  // Only the drawing moves: taps still find the button where it stands.
  return {0, -Button::kPressDepth * placement.scale.y};
}

DrawItem UiGraphic::BaseItem(DrawItem::Kind kind, const UiPlacement& placement) const {
  FloatRect rect = placement.Rect();
  DrawItem item;
  item.kind = kind;
  item.key = {placement.space, placement.sortOrder, 0};
  item.center = rect.Center() + PressOffset(placement);
  item.size = rect.Size();
  item.color = DrawnColor(placement);
  if (placement.clip)
    item.clip = Bounds{placement.clip->Min(), {placement.clip->Right(), placement.clip->Top()}};
  return item;
}

}  // namespace engine
