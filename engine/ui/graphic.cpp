#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/control.h"

namespace engine {

Color UiGraphic::DrawnColor(const UiPlacement& placement) const {
  Color c = color_;
  if (const UiControl* control = tintedBy_.Get()) {
    Color tint = control->StateTint();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  c.a *= placement.alpha;
  if (const UiControl* marked = marksSelectionOf_.Get(); marked && !marked->IsSelected()) c.a = 0;
  return c;
}

DrawItem UiGraphic::BaseItem(DrawItem::Kind kind, const UiPlacement& placement) const {
  FloatRect rect = placement.Rect();
  DrawItem item;
  item.kind = kind;
  item.key = {placement.space, placement.sortOrder, 0};
  item.center = rect.Center();
  item.size = rect.Size();
  item.color = DrawnColor(placement);
  return item;
}

}  // namespace engine
