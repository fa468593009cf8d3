/*
 * Rewrites the label from the slider in each frame, so no change listener is needed.
 */
#include "game/Scripts/UI/SliderValueText.h"

#include <cmath>
#include <string>

#include "game/Scripts/Model/NumberText.h"

void SliderValueText::OnFrame() {
  float v = slider->Value();
  // Rounded before the cast, which alone would cut 79.7 down to 79 instead of showing 80%.
  label->SetText(percent ? std::to_string(static_cast<int>(std::lround(v * 100))) + "%"
                         : FormatFixed(v, 2));
}

void SliderValueText::DumpState(engine::Json& out) const {
  engine::DumpReferences<SliderValueText>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> SliderValueText::ReferenceFields() const {
  return engine::ViewReferences<SliderValueText>(*this, kReferences);
}
