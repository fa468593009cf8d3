#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Writes a slider's value into the label beside it each frame: as a percentage ("80%") or
// with two decimals ("0.09").
class SliderValueText : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> label;
  bool percent = true;

  void DumpState(engine::Json& out) const override;

 protected:
  void OnFrame() override;
};
