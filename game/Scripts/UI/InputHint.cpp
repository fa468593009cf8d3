#include "game/Scripts/UI/InputHint.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "game/Scripts/DumpPath.h"

void InputHint::OnFrame() {
  const std::string& wanted =
      GetWorld().Get<engine::Input>().LastInputWasKey() ? keyText : touchText;
  if (label->GetText() != wanted) label->SetText(wanted);
}

void InputHint::DumpState(engine::Json& out) const {
  out["label"] = DumpPath(label);
}
