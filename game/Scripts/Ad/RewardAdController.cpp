/*
 * Runs the reward ad panel, from the player's click to the credited money. The ad button starts
 * LoadRewardVideoAd, which initialises the SDK if needed, replaces the previous ad and loads a new
 * one. The load listener then calls PlayRewardVideoAd for the current ad, and the interaction
 * listener passes a verified reward to CreditReward. The listeners reach the controller through
 * their example reference, which has to be set before they are handed over. Status messages go
 * through ShowText to both the panel and the log.
 */
#include "game/Scripts/Ad/RewardAdController.h"

#include <nlohmann/json.hpp>

#include "engine/ads/ad_system.h"
#include "engine/ads/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/LocalizedText.h"

// Set in OnCreate; the load listener compares it with the calling thread to report where its
// callbacks run.
int32_t RewardAdController::mainThreadId = 0;

namespace {

// Spelled with a capital to match the literal True in the status messages.
const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

std::string KindName(const engine::RewardVideoAd& ad) {
  return std::string(engine::AdKindName(ad.Kind()));
}

}  // namespace

// Reports the progress of a load and, for the current ad, starts playback straight from the load
// callback.
class RewardAdController::RewardVideoAdLoadListener : public engine::RewardVideoLoadListener {
 public:
  engine::Ref<RewardAdController> example;

  void OnError(int code, const std::optional<std::string>& message) override {
    // A missing message is logged as NULL, which keeps it distinct from an empty one.
    engine::Log::Error("加载激励视频错误! 错误 code: " + std::to_string(code) +
                       " message: " + message.value_or("NULL"));
  }

  void OnRewardVideoCached(engine::RewardVideoAd& ad) override {
    example->ShowText(
        KindName(ad) + "素材 Cached 完毕! ad != null: True Thread On MainThread: " + OnMainThread(),
        "ad.status.cached", {KindName(ad), OnMainThread()});
  }

  void OnRewardVideoAdLoad(engine::RewardVideoAd& ad) override {
    RewardAdController& c = *example;
    c.ShowText(
        KindName(ad) + "素材 Load 完毕! ad != null: True Thread On MainThread: " + OnMainThread(),
        "ad.status.loaded", {KindName(ad), OnMainThread()});
    // Only the latest request plays: an older ad that loads late would otherwise show its
    // video right after (or instead of) the one the player asked for last.
    if (&ad != c._rewardAd.get() || ad.IsDisposed()) {
      ad.Dispose();
      engine::Log::Info("[App::AD] " + KindName(ad) + " 已有更新的请求, 不播放");
      return;
    }
    c.PlayRewardVideoAd();
  }

 private:
  static const char* OnMainThread() { return TrueFalse(engine::CurrentThreadId() == mainThreadId); }
};

// Reports playback events and decides whether a reward is paid. The base class has the same name,
// so it is written with its namespace.
class RewardAdController::RewardVideoInteractionListener
    : public engine::RewardVideoInteractionListener {
 public:
  engine::Ref<RewardAdController> example;

  void OnAdShow(engine::RewardVideoAd& ad) override { Status(ad, "OnAdShow"); }
  void OnAdClose(engine::RewardVideoAd& ad) override { Status(ad, "OnAdClose"); }
  void OnVideoComplete(engine::RewardVideoAd& ad) override { Status(ad, "OnVideoComplete"); }
  void OnVideoError(engine::RewardVideoAd& ad) override { Status(ad, "OnVideoError"); }
  void OnSkippedVideo(engine::RewardVideoAd& ad) override { Status(ad, "OnSkippedVideo"); }
  void OnAdClick(engine::RewardVideoAd& ad) override {
    Status(ad, "OnAdClick");
    engine::Log::Error("激励视频 点击");
  }

  void OnRewardVerify(engine::RewardVideoAd& ad, bool verified, int amount,
                      const std::string& rewardName, int code,
                      const std::optional<std::string>& message) override {
    RewardAdController& c = *example;
    // insert tells whether this ad's serial is new, so a repeated verified callback for an ad
    // already in the set is logged and pays nothing.
    bool first = c.rewardedAds.insert(ad.Serial()).second;
    if (verified) {
      if (!first) {
        engine::Log::Error("[App::AD] " + KindName(ad) + " 的奖励已发放过, 不再发放");
      } else {
        c.CreditReward(ad, amount);
      }
    }
    // Written whatever the outcome above, so the status shows the SDK's answer even when no money
    // was added.
    c.ShowText("[App::AD] " + KindName(ad) +
               " OnRewardVerify rewardVerify: " + TrueFalse(verified) +
               " rewardAmount: " + std::to_string(amount) + " rewardName: " + rewardName +
               " code: " + std::to_string(code) + " msg: " + message.value_or(""));
  }

 private:
  // Uses the one-text ShowText, so the panel shows the same untranslated line as the log.
  void Status(engine::RewardVideoAd& ad, const char* event) {
    example->ShowText("[App::AD] " + KindName(ad) + " " + event);
  }
};

// The game asks the SDK to collect nothing about the player or the device.
class RewardAdController::FormalCustomControllerWrapper : public engine::PrivacyController {
 public:
  engine::Ref<RewardAdController> example;

  bool CanUseLocation() const override { return false; }
  std::optional<engine::AdLocation> Location() const override { return std::nullopt; }
  bool CanUsePhoneState() const override { return false; }
  std::string DevImei() const override { return ""; }
  bool CanUseWifiState() const override { return false; }
  bool CanUseWriteExternal() const override { return false; }
  std::optional<std::string> DevOaid() const override { return std::nullopt; }
  bool CanReadInstalledPackages() const override { return false; }
  bool CanUseAndroidId() const override { return false; }
  std::optional<std::string> CustomUser() const override { return std::nullopt; }
};

// Records the thread and wires the three buttons. Old listeners are removed first, so that one
// click starts one load and not several.
void RewardAdController::OnCreate() {
  mainThreadId = engine::CurrentThreadId();
  AdButton->onClick.RemoveAllListeners();
  AdButton->onClick.AddListener([this] { StartRoutine(LoadRewardVideoAd()); });
  CancelButton->onClick.RemoveAllListeners();
  CancelButton->onClick.AddListener([this] { Hide(); });
  ThankButton->onClick.RemoveAllListeners();
  ThankButton->onClick.AddListener([this] {
    ThanksPanel->SetActive(false);
    Hide();
  });
}

// Closes only the panel: a load or an ad already under way is not cancelled.
void RewardAdController::Hide() {
  Panel->SetActive(false);
}

void RewardAdController::ShowText(const std::string& content) {
  // Put together by hand, never through a format string: content may hold braces.
  std::string line = "[App:AdSdk] " + content + " | Time: " + ShortDateTime(clock());
  ShowLines(line, line);
}

// The log gets content as written, while the panel gets the translation of key with args filled
// in. The time is read once so that both lines carry the same one.
void RewardAdController::ShowText(const std::string& content, std::string_view key,
                                  const std::vector<std::string>& args) {
  const std::string time = " | Time: " + ShortDateTime(clock());
  ShowLines("[App:AdSdk] " + content + time, "[App:AdSdk] " + FillIn(Tr(key), args) + time);
}

void RewardAdController::ShowLines(const std::string& logLine, const std::string& panelLine) {
  // The text field is optional; without it the line still reaches the log.
  if (infoText) {
    // The status stays what it says when the language changes; the placeholder is gone.
    if (auto* placeholder = infoText->Owner().GetComponent<LocalizedText>()) {
      placeholder->SetEnabled(false);
    }
    infoText->SetText(panelLine);
  }
  engine::Log::Info(logLine);
}

engine::AdSdk& RewardAdController::Sdk() const {
  return engine::Checked(GetWorld().Get<engine::AdSystem>().Sdk());
}

// Copies the build's settings into the SDK's configuration, attaches the privacy answers and
// initialises. The wrapper goes in with the Init call, so its refusals are in place from the
// start, before permissions are requested.
void RewardAdController::Init() {
  engine::AdConfig config;
  config.mediaId = adSettings.mediaId;
  config.mediaName = adSettings.mediaName;
  config.mediaKey = adSettings.mediaKey;
  config.debugLog = true;
  config.mediaVersion = "1";
  config.channel = adSettings.channel;
  config.clientId = adSettings.clientId;
  auto wrapper = std::make_shared<FormalCustomControllerWrapper>();
  wrapper->example = *this;
  Sdk().Init(config, wrapper);
  Sdk().RequestPermissionIfNecessary();
  ShowText("初始化完毕", "ad.status.initDone");
}

// A coroutine, so waiting for the SDK gives control back each frame instead of blocking the game.
engine::Routine RewardAdController::LoadRewardVideoAd() {
  if (!Sdk().IsInitialized()) {
    ShowText("AdSdk 没有初始化!将自动初始化", "ad.status.autoInit");
    Init();
    while (!Sdk().IsInitialized())
      co_await engine::NextFrame{};
    ShowText("AdSdk 初始化完毕", "ad.status.ready");
  }
  // Disposing of the previous ad before making a new one means a second click replaces the first
  // request. If the old ad's load callback still arrives, it no longer matches _rewardAd and is
  // not played.
  if (_rewardAd) {
    _rewardAd->Dispose();
    _rewardAd.reset();
  }
  engine::RewardRequest request;
  request.adSpaceId = adSettings.adSpaceId;
  request.rewardName = "金币奖励";
  request.rewardCount = 500;
  _rewardAd = Sdk().CreateRewardVideoAd(request);
  auto listener = std::make_shared<RewardVideoAdLoadListener>();
  listener->example = *this;
  // Attached before Load, so a result that arrives at once still finds its listener.
  engine::Checked(_rewardAd.get()).SetLoadListener(listener);
  _rewardAd->Load();
}

// Both checks report and return without touching an ad. The listener is attached before Show so
// that the first playback events are not missed.
void RewardAdController::PlayRewardVideoAd() {
  if (!Sdk().IsInitialized()) {
    ShowText("AdSdk 需要先初始化!", "ad.status.needInit");
    return;
  }
  if (!_rewardAd) {
    engine::Log::Error("[App::AD] 未加载好视频,无法播放!");
    return;
  }
  auto listener = std::make_shared<RewardVideoInteractionListener>();
  listener->example = *this;
  _rewardAd->SetInteractionListener(listener);
  _rewardAd->Show();
}

// Pays out only after every check has passed; a refused reward is logged and neither opens the
// thanks panel nor changes the money. The range includes both ends: -1 is refused, while 0 passes
// and still shows the thanks.
void RewardAdController::CreditReward(engine::RewardVideoAd& ad, int amount) {
  if (ad.IsDisposed()) {
    engine::Log::Error("[App::AD] " + KindName(ad) + " 已销毁, 奖励不发放");
    return;
  }
  if (amount < 0 || amount > kMaxRewardAmount) {
    engine::Log::Error("[App::AD] 奖励数额无效, 不发放: " + std::to_string(amount));
    return;
  }
  ThanksPanel->SetActive(true);
  engine::Checked(settings.get()).AddMoney(amount);
}

void RewardAdController::DumpState(engine::Json& out) const {
  engine::DumpReferences<RewardAdController>(*this, kReferences, out);
  // The ad is dumped as its kind's name, or as null when there is none.
  out["_rewardAd"] = _rewardAd ? engine::Json(KindName(*_rewardAd)) : engine::Json(nullptr);
}

std::vector<engine::ReferenceView> RewardAdController::ReferenceFields() const {
  return engine::ViewReferences<RewardAdController>(*this, kReferences);
}
