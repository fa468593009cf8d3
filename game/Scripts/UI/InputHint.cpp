/*
 * Checks the kind of the last input every frame, but touches the label only when there is
 * something new to show.
 */
#include "game/Scripts/UI/InputHint.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "game/Scripts/Model/GameTexts.h"

void InputHint::OnFrame() {
  const bool keys = GetWorld().Get<engine::Input>().LastInputWasKey();
  // written_ is false before the first write and after a language change, which forces a rewrite
  // even if the input kind is the same.
  if (written_ && keys == showsKeys_) return;
  label->SetText(Tr(keys ? keyKey : touchKey));
  showsKeys_ = keys;
  written_ = true;
}

void InputHint::DumpState(engine::Json& out) const {
  engine::DumpReferences<InputHint>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> InputHint::ReferenceFields() const {
  return engine::ViewReferences<InputHint>(*this, kReferences);
}
