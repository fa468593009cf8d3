#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/Settings.h"

// The settings panel: three sliders that write the effects volume, the music volume and the
// swipe sensitivity into the player record (saved at once; volumes heard at once), the
// best score, refreshed each time the panel is shown, and the language: a tap on the other
// language's button shows every text of the scene in it at once and saves the choice in its
// own record (LanguageChoice), the player record untouched. The language shown has its button
// marked: the button's child "Chosen" (a check badge, unlike the keyboard's focus ring) is
// shown. The vibration switch (hapticsButton) flips HapticsChoice, saved in its own record
// too.
class SettingsController : public engine::Behaviour {
 public:
  std::shared_ptr<Settings> settings;  // the shared player record
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Slider> bmgVolumeSlider;
  engine::Ref<engine::Slider> swipeSensitivitySlider;
  engine::Ref<engine::Text> highScoreText;    // may be empty
  engine::Ref<engine::Button> chineseButton;  // may be empty
  engine::Ref<engine::Button> englishButton;  // may be empty
  engine::Ref<engine::Button> hapticsButton;  // may be empty; reads On or Off

  static const engine::ReferenceField<SettingsController> kReferences[];
  static constexpr engine::Use kUses[] = {{"AudioManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void RefreshHighScore();
  void OnLanguageChosen(Language language);
  void ShowLanguage();
  void OnHapticsClicked();
  void ShowHaptics();
  void OnVolumeSliderValueChanged(float value);
  void OnBgmVolumeSliderValueChanged(float value);
  void OnSwipeSensitivitySliderValueChanged(float value);
};

inline const engine::ReferenceField<SettingsController> SettingsController::kReferences[] = {
    engine::Reference<&SettingsController::volumeSlider>("volumeSlider"),
    engine::Reference<&SettingsController::bmgVolumeSlider>("bmgVolumeSlider"),
    engine::Reference<&SettingsController::swipeSensitivitySlider>("swipeSensitivitySlider"),
    engine::Reference<&SettingsController::highScoreText>("highScoreText"),
    engine::Reference<&SettingsController::chineseButton>("chineseButton"),
    engine::Reference<&SettingsController::englishButton>("englishButton"),
    engine::Reference<&SettingsController::hapticsButton>("hapticsButton",
                                                          engine::ReferenceNeed::Optional),
};
