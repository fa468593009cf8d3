/*
 * Hands a non-empty label to the draw list as one text item carrying its layout settings.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void Text::Draw(DrawList& list, const UiPlacement& placement) const {
  if (text_.empty()) return;
  DrawItem item = BaseItem(DrawItem::Kind::Text, placement);
  item.text = text_;
  // A negative (mirroring) scale still gives a positive font size.
  item.fontSize = fontSize_ * std::abs(placement.scale.y);
  item.align = align_;
  item.valign = valign_;
  item.wrap = wrap_;
  list.Add(std::move(item));
}

void Text::DumpState(Json& out) const {
  out["text"] = text_;
}

}  // namespace engine
