#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// Tells the player how to answer in the way they last played: touchText after a touch (or
// before any input), keyText after a key press (engine::Input::LastInputWasKey, the rule the
// keyboard focus ring follows too). Rewritten each frame.
class InputHint : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;
  std::string touchText;
  std::string keyText;

  void DumpState(engine::Json& out) const override;

 protected:
  void OnFrame() override;
};
