/*
 * Works out where a sprite lands in the world and queues it for drawing. Bounds and Submit follow
 * the same steps: DrawSize times world scale, offset by the pivot, rotated, then added to the
 * object's position. Submit alone applies drawScale_, and it yields a centre instead of corners,
 * so a change to placement belongs in both.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Vec2 SpriteRenderer::DrawSize() const {
  if (drawSize_) return *drawSize_;
  return sprite_ ? sprite_->size : Vec2{0, 0};
}

engine::Bounds SpriteRenderer::Bounds() const {
  const SceneObject& object = Owner();
  const Vec2 position = object.Position().XY();
  if (!sprite_) return {position, position};
  const Vec3 scale = object.WorldScale();
  const Vec2 size = DrawSize();
  const Vec2 drawn{size.x * scale.x, size.y * scale.y};
  const Vec2 pivot = sprite_->pivot;
  const float rotation = object.Rotation();
  // Starts inside out so that the first corner sets both ends; min and max also cope with corners
  // swapped by a negative scale.
  engine::Bounds box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (float u : {0.0f, 1.0f}) {
    for (float v : {0.0f, 1.0f}) {
      const Vec2 corner =
          position + Rotate({(u - pivot.x) * drawn.x, (v - pivot.y) * drawn.y}, rotation);
      box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
      box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
  }
  return box;
}

void SpriteRenderer::Submit(DrawList& list, const DrawContext& context) const {
  if (!sprite_ || (color_.a <= 0 && !context.everything)) return;
  const SceneObject& object = Owner();
  const Vec3 scale = object.WorldScale();
  const Vec2 size = DrawSize();
  const Vec2 drawn{size.x * scale.x * drawScale_, size.y * scale.y * drawScale_};
  if (drawn.x == 0 || drawn.y == 0) return;
  const float rotation = object.Rotation();
  const Vec2 pivot = sprite_->pivot;
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.key = {DrawSpace::World, layer_, order_};
  // The offset from pivot to centre is scaled before it is rotated. With pivot (0, 0) and a drawn
  // size of 2 x 1 it is (1, 0.5), which a 90 degree rotation turns into (-0.5, 1).
  item.center = object.Position().XY() +
                Rotate({(0.5f - pivot.x) * drawn.x, (0.5f - pivot.y) * drawn.y}, rotation);
  item.size = drawn;
  item.rotation = rotation;
  item.color = color_;
  item.sprite = sprite_;
  list.Add(std::move(item));
}

void SpriteRenderer::DumpState(Json& out) const {
  out["sprite"] = sprite_ ? Json(sprite_->name) : Json(nullptr);
  out["color"] = {color_.r, color_.g, color_.b, color_.a};
}

}  // namespace engine
