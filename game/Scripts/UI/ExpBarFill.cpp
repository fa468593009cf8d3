/*
 * Sizes the bar from the hub's experience events, listening only between enabling and disabling;
 * without a hub it keeps its width.
 */
#include "game/Scripts/UI/ExpBarFill.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Events/GameEventMain.h"

namespace game {

void ExpBarFill::Show(int experience, int maxExperience) {
  // The cast avoids integer division: 30 of 120 gives 0.25, not 0. A maximum of 0 or less gives an
  // empty bar.
  float fraction = maxExperience > 0 ? static_cast<float>(experience) / maxExperience : 0;
  engine::UiRect& rect = engine::Checked(Owner().GetComponent<engine::UiRect>());
  engine::Vec2 size = rect.SizeDelta();
  rect.SetSizeDelta({fullWidth * std::clamp(fraction, 0.0f, 1.0f), size.y});
}

void ExpBarFill::OnEnable() {
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnExperienceChange.Subscribe(this, &ExpBarFill::Show);
  }
}

void ExpBarFill::OnDisable() {
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnExperienceChange.Unsubscribe(this, &ExpBarFill::Show);
  }
}

}  // namespace game
