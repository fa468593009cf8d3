#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"
#include "game/Scripts/UI/LocalizedText.h"

// Tells the player how to answer in the way they last played: the text of touchKey after a
// touch (or before any input), of keyKey after a key press (engine::Input::LastInputWasKey,
// the rule the keyboard focus ring follows too). Rewritten when that changes or the language
// does.
class InputHint : public engine::Behaviour, public LanguageListener {
 public:
  engine::Ref<engine::Text> label;
  std::string touchKey;
  std::string keyKey;

  void OnLanguageChanged() override { written_ = false; }
  static const engine::ReferenceField<InputHint> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnFrame() override;

 private:
  bool written_ = false;
  bool showsKeys_ = false;
};

inline const engine::ReferenceField<InputHint> InputHint::kReferences[] = {
    engine::Reference<&InputHint::label>("label"),
};
