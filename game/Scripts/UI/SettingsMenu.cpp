/*
 * Connects a volume slider and a mute toggle to the audio manager, taking both starting values
 * from the music source's volume.
 */
#include "game/Scripts/UI/SettingsMenu.h"

#include "game/Scripts/Manager/AudioManager.h"

void SettingsMenu::OnStart() {
  float music = engine::Checked(AudioManager::Instance->bgmSource.get()).Volume();
  // Both controls are set without notifying and before their listeners exist, so starting the menu
  // changes no sound.
  volumeSlider->SetValueWithoutNotify(music);
  // Only a volume of exactly 0 shows as muted; 0.01 leaves the toggle off.
  muteToggle->SetIsOnWithoutNotify(music == 0);
  engine::Ref<SettingsMenu> self(this);
  volumeSlider->onValueChanged.AddListener([self](float v) { self->SetVolume(v); });
  muteToggle->onValueChanged.AddListener([self](bool on) { self->ToggleMute(on); });
}

void SettingsMenu::SetVolume(float volume) {
  AudioManager::Instance->SetVolume(volume);
}

void SettingsMenu::ToggleMute(bool /*isMuted*/) {
  AudioManager::Instance->ToggleMute();
}

void SettingsMenu::DumpState(engine::Json& out) const {
  engine::DumpReferences<SettingsMenu>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> SettingsMenu::ReferenceFields() const {
  return engine::ViewReferences<SettingsMenu>(*this, kReferences);
}
