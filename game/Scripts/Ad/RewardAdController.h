#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/Ad/AdClock.h"
#include "game/Scripts/Ad/AdSettings.h"
#include "game/Scripts/Model/Settings.h"

// The reward-ad panel: its ad button loads a rewarded video (initialising the SDK first when
// needed) and shows it once loaded; a verified reward credits the coins the SDK reports and
// opens the thanks panel. Every step is a status line on infoText and in the log. Talks to
// the SDK installed in the world's AdSystem.
class RewardAdController : public engine::Behaviour {
 public:
  // Refused above this: no rewarded video pays more.
  static constexpr int kMaxRewardAmount = 100000;

  // The thread that created the latest controller, for the status texts.
  static int32_t mainThreadId;

  engine::Ref<engine::Button> AdButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Button> ThankButton;
  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::SceneObject> ThanksPanel;
  engine::Ref<engine::Text> infoText;  // may be left empty
  std::shared_ptr<Settings> settings;

  // The build's ad settings and the local clock of the status lines; tests put in their own.
  AdSettings adSettings = AdSettings::FromBuild();
  LocalClock clock = NowLocal;

  class RewardVideoAdLoadListener;
  class RewardVideoInteractionListener;
  class FormalCustomControllerWrapper;

  static const engine::ReferenceField<RewardAdController> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnCreate() override;

 private:
  void Hide();
  // The status line "[App:AdSdk] " + content + " | Time: " + the local date and time, on
  // infoText and as a plain debug line.
  void ShowText(const std::string& content);
  // The same, where content holds words: the debug line says content, infoText the text of key
  // in the language shown with args filled in (the Chinese table holds content's own words).
  void ShowText(const std::string& content, std::string_view key,
                const std::vector<std::string>& args = {});
  void ShowLines(const std::string& logLine, const std::string& panelLine);
  void Init();
  engine::Routine LoadRewardVideoAd();
  void PlayRewardVideoAd();

  engine::AdSdk& Sdk() const;
  // A verified reward for ad: credited once per ad object, never for a disposed one, and only
  // an amount from 0 to kMaxRewardAmount.
  void CreditReward(engine::RewardVideoAd& ad, int amount);

  std::shared_ptr<engine::RewardVideoAd> _rewardAd;
  std::set<uint64_t> rewardedAds;  // serials of the ads whose reward has been reported
};

inline const engine::ReferenceField<RewardAdController> RewardAdController::kReferences[] = {
    engine::Reference<&RewardAdController::AdButton>("AdButton"),
    engine::Reference<&RewardAdController::CancelButton>("CancelButton"),
    engine::Reference<&RewardAdController::ThankButton>("ThankButton"),
    engine::Reference<&RewardAdController::Panel>("Panel"),
    engine::Reference<&RewardAdController::ThanksPanel>("ThanksPanel"),
    engine::Reference<&RewardAdController::infoText>("infoText"),
};
