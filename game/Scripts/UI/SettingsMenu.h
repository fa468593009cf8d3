#pragma once

#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

// A simpler settings panel: one volume slider and a mute switch, acting only through the
// audio manager. Its slider starts from the music's volume but sets the effects volume, so
// no shipped screen uses it.
class SettingsMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Toggle> muteToggle;  // on means muted

  // The audio manager's SetVolume with volume.
  void SetVolume(float volume);
  // Flips the saved mute flag through the audio manager; isMuted is not read.
  void ToggleMute(bool isMuted);

  static const engine::ReferenceField<SettingsMenu> kReferences[];
  static constexpr engine::Use kUses[] = {{"AudioManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnStart() override;
};

inline const engine::ReferenceField<SettingsMenu> SettingsMenu::kReferences[] = {
    engine::Reference<&SettingsMenu::volumeSlider>("volumeSlider"),
    engine::Reference<&SettingsMenu::muteToggle>("muteToggle"),
};
