/*
 * Holds a two-state switch and paints its state on an image. State changes go through Set, which
 * repaints before it notifies; the face setters repaint at once, so they may be called in whatever
 * order.
 */
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateFace();
  if (!notify || notifying_) return;
  notifying_ = true;
  onValueChanged.Invoke(isOn_);
  notifying_ = false;
}

void Toggle::SetFace(Image* face) {
  face_ = face;
  UpdateFace();
}

void Toggle::SetFaceSprites(const Sprite* on, const Sprite* off) {
  onSprite_ = on;
  offSprite_ = off;
  UpdateFace();
}

void Toggle::SetFaceTints(Color on, Color off) {
  tinted_ = true;
  onTint_ = on;
  offTint_ = off;
  UpdateFace();
}

void Toggle::UpdateFace() {
  Image* face = face_.Get();
  if (!face) return;
  // With just one sprite set, the other state passes nullptr to SetSprite.
  if (onSprite_ || offSprite_) face->SetSprite(isOn_ ? onSprite_ : offSprite_);
  if (tinted_) face->SetColor(isOn_ ? onTint_ : offTint_);
}

void Toggle::OnCreate() {
  UiControl::OnCreate();
  // A face chosen before creation is kept.
  if (!face_) face_ = Owner().GetComponent<Image>();
  UpdateFace();
}

void Toggle::DumpState(Json& out) const {
  out["isOn"] = isOn_;
  UiControl::DumpState(out);
}

}  // namespace engine
