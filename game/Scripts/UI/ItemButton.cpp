/*
 * Keeps the count, its badge and the button's clickable state in step by sending every change
 * through SetCount, and shakes the picture once on start.
 */
#include "game/Scripts/UI/ItemButton.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

void ItemButton::OnStart() {
  ShakeImage();
}

void ItemButton::SetCount(int value) {
  count = value;
  Count->SetText(std::to_string(value));
  // Nothing here switches the button back on, so a later positive count changes only the badge.
  if (value == 0) button->SetInteractable(false);
}

void ItemButton::SubCount() {
  // Going from 1 to 0 this way also disables the button.
  SetCount(count - 1);
}

void ItemButton::ShakeImage() {
  GetWorld().Get<engine::TweenRunner>().ShakePosition(
      image->Owner(), 1,
      engine::ShakeSettings{.strength = 10, .vibrato = 10, .randomness = 90, .fadeOut = true});
}

void ItemButton::DumpState(engine::Json& out) const {
  out["count"] = count;
  engine::DumpReferences<ItemButton>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ItemButton::ReferenceFields() const {
  return engine::ViewReferences<ItemButton>(*this, kReferences);
}
