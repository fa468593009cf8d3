/*
 * Connects the settings panel's controls to the stored choices. OnStart loads the record into the
 * sliders, then adds the listeners, then draws the language marks and the haptics label; from
 * there each control's handler stores the new value first and updates what is seen or heard
 * second. The high score is apart from this: it is reread on every enable, since OnStart does not
 * run again when the panel is reopened.
 */
#include "game/Scripts/UI/SettingsController.h"

#include <nlohmann/json.hpp>

#include "engine/core/decimal.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Model/HapticsChoice.h"
#include "game/Scripts/Model/LanguageChoice.h"
#include "game/Scripts/UI/LocalizedText.h"

void SettingsController::OnEnable() {
  RefreshHighScore();
}

void SettingsController::RefreshHighScore() {
  if (!highScoreText) return;
  highScoreText->SetText(std::to_string(engine::Checked(settings.get()).HistoryHigh));
}

void SettingsController::OnStart() {
  const Settings& record = engine::Checked(settings.get());
  // Shown before the handlers listen: opening the panel writes nothing.
  volumeSlider->SetValueWithoutNotify(record.volume);
  bmgVolumeSlider->SetValueWithoutNotify(record.bgmVolume);
  swipeSensitivitySlider->SetValueWithoutNotify(record.swipeSensitivity);
  // The handlers capture a Ref, not a bare this, to reach the controller when an event fires.
  engine::Ref<SettingsController> self(this);
  volumeSlider->onValueChanged.AddListener(
      [self](float v) { self->OnVolumeSliderValueChanged(v); });
  bmgVolumeSlider->onValueChanged.AddListener(
      [self](float v) { self->OnBgmVolumeSliderValueChanged(v); });
  swipeSensitivitySlider->onValueChanged.AddListener(
      [self](float v) { self->OnSwipeSensitivitySliderValueChanged(v); });
  if (chineseButton) {
    chineseButton->onClick.AddListener([self] { self->OnLanguageChosen(Language::Chinese); });
  }
  if (englishButton) {
    englishButton->onClick.AddListener([self] { self->OnLanguageChosen(Language::English); });
  }
  if (hapticsButton) hapticsButton->onClick.AddListener([self] { self->OnHapticsClicked(); });
  ShowLanguage();
  ShowHaptics();
}

void SettingsController::OnHapticsClicked() {
  // Stored before ShowHaptics, which reads the choice back rather than being told it.
  HapticsChoice::Choose(!HapticsChoice::On());
  ShowHaptics();
}

void SettingsController::ShowHaptics() {
  if (!hapticsButton) return;
  const bool on = HapticsChoice::On();
  const char* key = on ? "settings.on" : "settings.off";
  // The shadow under the label echoes it.
  engine::SceneObject* label = hapticsButton->Owner().FindChild("Label");
  // Localize leaves a LocalizedText on the label, so a later language change rewords On or Off
  // without another ShowHaptics. A button with no "Label" child, or one without a Text, is passed
  // over.
  if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr)
    Localize(*text, key);
}

void SettingsController::OnLanguageChosen(Language language) {
  // Tapping the language already shown saves nothing and rewrites no label.
  if (language == GameTexts::Shared().Current()) return;
  LanguageChoice::Choose(language);
  // Must follow Choose, because the listeners and ShowLanguage work from the language current at
  // that moment. The relabelling covers the whole scene, not just this panel.
  RelabelScene(Owner().GetScene());
  ShowLanguage();
}

void SettingsController::ShowLanguage() {
  const Language shown = GameTexts::Shared().Current();
  auto mark = [](const engine::Ref<engine::Button>& button, bool chosen) {
    if (!button) return;
    // Both buttons are visited on each call, so the old mark is cleared as the new one appears; a
    // button without a "Chosen" child is skipped.
    if (engine::SceneObject* ring = button->Owner().FindChild("Chosen")) ring->SetActive(chosen);
  };
  mark(chineseButton, shown == Language::Chinese);
  mark(englishButton, shown == Language::English);
}

void SettingsController::OnVolumeSliderValueChanged(float value) {
  engine::Checked(settings.get()).SetVolume(value);
  engine::Log::Info("Volume: " + engine::ShortestText(value));
  // The record only keeps the value; the audio manager needs it too for the change to be heard
  // while the slider moves.
  AudioManager::Instance->SetVolume(value);
}

void SettingsController::OnBgmVolumeSliderValueChanged(float value) {
  engine::Checked(settings.get()).SetBgmVolume(value);
  engine::Log::Info("BGM Volume: " + engine::ShortestText(value));
  AudioManager::Instance->SetBgmVolume(value);
}

// Unlike the volumes, this goes to the record alone; nothing else is notified here.
void SettingsController::OnSwipeSensitivitySliderValueChanged(float value) {
  engine::Checked(settings.get()).SetSwipeSensitivity(value);
  engine::Log::Info("Swipe Sensitivity: " + engine::ShortestText(value));
}

void SettingsController::DumpState(engine::Json& out) const {
  engine::DumpReferences<SettingsController>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> SettingsController::ReferenceFields() const {
  return engine::ViewReferences<SettingsController>(*this, kReferences);
}
