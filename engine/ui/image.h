#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A picture filling its rect: a sprite tinted by the colour, or, without a sprite, a plain
// panel of the colour with optionally rounded corners (canvas units).
class Image : public UiGraphic {
 public:
  // Not owned: sprites live in the sprite library.
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

  void Draw(DrawList& list, const UiPlacement& placement) const override;
  void DumpState(Json& out) const override;

 private:
  const Sprite* sprite_ = nullptr;
  bool preserveAspect_ = false;
  float cornerRadius_ = 0;
};

}  // namespace engine
