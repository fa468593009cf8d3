/*
 * Draws an image as a single draw item and dumps its sprite name and own colour.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void Image::Draw(DrawList& list, const UiPlacement& placement) const {
  DrawItem item = BaseItem(sprite_ ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect, placement);
  if (sprite_) {
    item.sprite = sprite_;
    item.preserveAspect = preserveAspect_;
  } else {
    // The smaller axis scale bounds the one radius: 10 at scale (2, -1) gives 10, positive even
    // when mirrored.
    item.cornerRadius =
        cornerRadius_ * std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
  }
  list.Add(std::move(item));
}

void Image::DumpState(Json& out) const {
  out["sprite"] = sprite_ ? Json(sprite_->name) : Json(nullptr);
  Color c = GetColor();
  out["color"] = {c.r, c.g, c.b, c.a};
}

}  // namespace engine
