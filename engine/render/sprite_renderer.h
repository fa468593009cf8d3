#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite at its object's world position, rotation and scale: the drawn size is the
// sprite's size (or the draw size set here) times the world scale, and the sprite's pivot
// sits at the object's position. A negative scale mirrors the picture.
class SpriteRenderer : public Component, public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}

  // Not owned: sprites live in the sprite library. nullptr draws nothing.
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

  // Tint; alpha is the opacity.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  int Order() const { return order_; }
  void SetOrder(int order) { order_ = order; }

  // Size in the object's units before its world scale; the sprite's own size unless set.
  Vec2 DrawSize() const;
  void SetDrawSize(Vec2 size) { drawSize_ = size; }
  void ClearDrawSize() { drawSize_.reset(); }

  // A factor on the drawn picture alone, about the pivot, for effects such as a pop: the
  // bounds, the object's scale and so its collider ignore it. 1 unless set.
  float DrawScale() const { return drawScale_; }
  void SetDrawScale(float scale) { drawScale_ = scale; }

  // The world-space box of what this draws at a draw scale of 1; for a rotated object, the extent
  // of the rotated box. A point at the object's position when there is no sprite.
  engine::Bounds Bounds() const;

  void Submit(DrawList& list, const DrawContext& context) const override;
  void DumpState(Json& out) const override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_;
  int layer_ = 0;
  int order_ = 0;
  std::optional<Vec2> drawSize_;
  float drawScale_ = 1;
};

}  // namespace engine
