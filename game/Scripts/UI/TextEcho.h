#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// Shows another label's text, and its opacity times this label's own: a label's shadow that
// follows what code writes into the label, or the face of a popup whose shadow code fades.
class TextEcho : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> source;

  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float ownAlpha = 1;  // as authored
};

}  // namespace game
