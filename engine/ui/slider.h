#pragma once

#include "engine/core/ref.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UiRect;

// A value between min and max, set by a finger pressing or dragging along the slider's rect
// (left is min), or by code. onValueChanged runs when the value changes, except through
// SetValueWithoutNotify and except for changes made by its own listeners while it runs
// (so that a listener that sets the value again cannot loop). The fill rect's right anchor
// and the handle's anchors follow the value.
class Slider : public UiControl {
 public:
  UiEvent<float> onValueChanged{this, "onValueChanged"};

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Clamps the value into the new range (notifying when that changes it).
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range, 0 at min.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void SetFillRect(UiRect* fill);
  void SetHandleRect(UiRect* handle);

  void DumpState(Json& out) const override;

 protected:
  void OnCreate() override;
  void OnPress(Vec2 point) override { SetFromPoint(point); }
  void OnDrag(Vec2 point) override { SetFromPoint(point); }

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void SetFromPoint(Vec2 point);
  void UpdateVisuals();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  bool notifying_ = false;
  Ref<UiRect> fill_;
  Ref<UiRect> handle_;
};

}  // namespace engine
