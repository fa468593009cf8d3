#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"

namespace game {

// Shows another label's text, and its opacity times this label's own: a label's shadow that
// follows what code writes into the label, or the face of a popup whose shadow code fades.
class TextEcho : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> source;

  static const engine::ReferenceField<TextEcho> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float ownAlpha = 1;  // as authored
};

inline const engine::ReferenceField<TextEcho> TextEcho::kReferences[] = {
    engine::Reference<&TextEcho::source>("source"),
};

}  // namespace game
