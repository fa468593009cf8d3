#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Writes a slider's value into the label beside it each frame: as a percentage ("80%") or
// with two decimals ("0.09").
class SliderValueText : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> label;
  bool percent = true;

  static const engine::ReferenceField<SliderValueText> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnFrame() override;
};

inline const engine::ReferenceField<SliderValueText> SliderValueText::kReferences[] = {
    engine::Reference<&SliderValueText::slider>("slider"),
    engine::Reference<&SliderValueText::label>("label"),
};
