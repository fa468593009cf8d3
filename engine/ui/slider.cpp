/*
 * Keeps a number within a range and mirrors it onto the anchors of two optional rects. Changes to
 * the number pass through Set, which constrains, stores, redraws and then notifies, in that order,
 * so listeners see matching visuals. A touch becomes a fraction of the slider's width and takes
 * the same path.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui_rect.h"

namespace engine {

float Slider::Constrain(float value) const {
  float lo = std::min(min_, max_);
  float hi = std::max(min_, max_);
  if (wholeNumbers_) value = std::round(value);
  return Clamp(value, lo, hi);
}

void Slider::Set(float value, bool notify) {
  value = Constrain(value);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  // A nested change is stored and drawn; only its notification is dropped.
  if (!notify || notifying_) return;
  notifying_ = true;
  onValueChanged.Invoke(value_);
  notifying_ = false;
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set returns early on an unchanged value, yet the fraction may have moved: 5 in 0 to 10 is 0.5,
  // in 0 to 20 it is 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  if (max_ == min_) return 0;
  return Clamp((value_ - min_) / (max_ - min_), 0, 1);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Lerp(min_, max_, Clamp(t, 0, 1)));
}

void Slider::SetFromPoint(Vec2 point) {
  std::optional<UiPlacement> placement = ResolvePlacement(Owner(), CurrentScreenSize(Owner()));
  if (!placement) return;
  FloatRect rect = placement->Rect();
  if (rect.w <= 0) return;
  SetNormalizedValue((point.x - rect.x) / rect.w);
}

void Slider::SetFillRect(UiRect* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (UiRect* fill = fill_.Get()) {
    fill->SetAnchorMin({0, fill->AnchorMin().y});
    fill->SetAnchorMax({t, fill->AnchorMax().y});
  }
  if (UiRect* handle = handle_.Get()) {
    handle->SetAnchorMin({t, handle->AnchorMin().y});
    handle->SetAnchorMax({t, handle->AnchorMax().y});
  }
}

void Slider::OnCreate() {
  UiControl::OnCreate();
  UpdateVisuals();
}

void Slider::DumpState(Json& out) const {
  out["value"] = value_;
  out["min"] = min_;
  out["max"] = max_;
  UiControl::DumpState(out);
}

}  // namespace engine
