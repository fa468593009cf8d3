/*
 * Plays the part of an ad network from a clock that moves only in Advance. The SDK and its ads
 * share one State: an ad's load is queued there with a due time, and its show puts a HouseShowing
 * there. Each tick first settles initialisation, then reports due loads, then moves the showing
 * on, which reports back through its ad. Loads need a finished initialisation, and a show needs a
 * finished load. Times are compared with kTimeSlack, and flags are set before listeners run,
 * because listeners may call straight back in.
 */
#include "engine/ads/house_sdk.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

namespace {

// Sums of frame times land a hair short; a due time within this counts as reached.
constexpr double kTimeSlack = 1e-6;

}  // namespace

struct HouseAdSdk::State {
  struct PendingLoad {
    // Weak, so a waiting load does not keep its ad alive: an ad the game has dropped is passed
    // over without a report.
    std::weak_ptr<HouseRewardVideoAd> ad;
    double due;
  };

  HouseAdMode mode;
  Presenter presenter;
  double now = 0;
  bool initStarted = false;
  bool initialized = false;
  double initDue = 0;
  std::shared_ptr<PrivacyController> privacy;
  std::vector<PendingLoad> loads;
  // Owns the showing, which owns its ad; the ad points back to State only weakly, so the three
  // form no ownership cycle.
  std::shared_ptr<HouseShowing> showing;
};

// An ad of the house SDK: loads on the SDK's clock and shows once.
class HouseRewardVideoAd : public RewardVideoAd,
                           public std::enable_shared_from_this<HouseRewardVideoAd> {
 public:
  explicit HouseRewardVideoAd(std::weak_ptr<HouseAdSdk::State> sdk) : sdk_(std::move(sdk)) {}

  void ReportLoaded(HouseAdMode mode) {
    if (mode == HouseAdMode::Fail) {
      NotifyLoad("OnError", [](auto& l) { l.OnError(HouseAdSdk::kFailCode, std::nullopt); });
      return;
    }
    // Set before the reports, so that a listener may call Show from inside either of them.
    loaded_ = true;
    NotifyLoad("OnRewardVideoCached", [this](auto& l) { l.OnRewardVideoCached(*this); });
    NotifyLoad("OnRewardVideoAdLoad", [this](auto& l) { l.OnRewardVideoAdLoad(*this); });
  }

  // The showing's reports.
  void Report(const char* event, void (RewardVideoInteractionListener::*call)(RewardVideoAd&)) {
    NotifyInteraction(event, [this, call](auto& l) { (l.*call)(*this); });
  }
  void ReportReward(bool verified) {
    NotifyInteraction("OnRewardVerify", [this, verified](auto& l) {
      l.OnRewardVerify(*this, verified, HouseAdSdk::kRewardAmount, HouseAdSdk::kRewardName, 0,
                       std::nullopt);
    });
  }

 protected:
  void DoLoad() override {
    auto sdk = sdk_.lock();
    // With the SDK gone there is no clock left to report on, so the load ends silently; DoShow
    // reports an error in the same case.
    if (!sdk) return;
    if (!sdk->initialized) {
      // This error reaches the listener before Load returns, unlike the timed results below.
      NotifyLoad("OnError", [](auto& l) {
        l.OnError(HouseAdSdk::kNotInitializedCode, std::string("SDK not initialised"));
      });
      return;
    }
    // A load asked at 2.0 s falls due at 2.5 s. Asking twice queues two entries, and each reports.
    sdk->loads.push_back({weak_from_this(), sdk->now + HouseAdSdk::kLoadSeconds});
  }

  void DoShow() override {
    auto sdk = sdk_.lock();
    // A house ad shows once, once loaded, and never over another one.
    if (!sdk || !loaded_ || shown_ || (sdk->showing && !sdk->showing->Over())) {
      Report("OnVideoError", &RewardVideoInteractionListener::OnVideoError);
      return;
    }
    // Never cleared, so a second Show of this ad reports OnVideoError.
    shown_ = true;
    sdk->showing = std::make_shared<HouseShowing>(shared_from_this(), sdk->now,
                                                  sdk->mode != HouseAdMode::Unverified);
    if (sdk->presenter) {
      // The presenter runs before OnAdShow is reported, so the listener hears of the showing after
      // the presenter has had it.
      Guard("house video", [&] { sdk->presenter(sdk->showing); });
    }
    Report("OnAdShow", &RewardVideoInteractionListener::OnAdShow);
  }

 private:
  std::weak_ptr<HouseAdSdk::State> sdk_;
  bool loaded_ = false;
  bool shown_ = false;
};

std::optional<HouseAdMode> ParseHouseAdMode(std::string_view text) {
  if (text == "house") return HouseAdMode::House;
  if (text == "fail") return HouseAdMode::Fail;
  if (text == "unverified") return HouseAdMode::Unverified;
  return std::nullopt;
}

HouseShowing::HouseShowing(std::shared_ptr<HouseRewardVideoAd> ad, double start, bool verified)
    : ad_(std::move(ad)), start_(start), now_(start), verified_(verified) {}

double HouseShowing::Elapsed() const {
  // The clock keeps running after the end while the video waits to be closed, hence the upper
  // limit.
  return std::clamp(now_ - start_, 0.0, kLength);
}

int HouseShowing::SecondsLeft() const {
  if (finished_) return 0;
  // At 4.2 s played, 10.8 s remain and 11 is shown. The slack keeps a remainder of 10.0000001 at
  // 10 instead of rounding it up to 11.
  return static_cast<int>(std::ceil(kLength - Elapsed() - kTimeSlack));
}

bool HouseShowing::CanSkip() const {
  return !Over() && !finished_ && Elapsed() + kTimeSlack >= kSkippableFrom;
}

bool HouseShowing::Over() const {
  // Disposing the ad ends the showing without setting over_, so ask this method and not the flag.
  return over_ || ad_->IsDisposed();
}

void HouseShowing::Skip() {
  if (!CanSkip()) return;
  // Set before the reports, so a listener that calls Skip, Close or Click again finds the showing
  // over and nothing is reported twice.
  over_ = true;
  ad_->Report("OnSkippedVideo", &RewardVideoInteractionListener::OnSkippedVideo);
  ad_->Report("OnAdClose", &RewardVideoInteractionListener::OnAdClose);
}

void HouseShowing::Close() {
  if (Over() || !finished_) return;
  over_ = true;
  ad_->Report("OnAdClose", &RewardVideoInteractionListener::OnAdClose);
}

void HouseShowing::Click() {
  if (Over()) return;
  ad_->Report("OnAdClick", &RewardVideoInteractionListener::OnAdClick);
}

void HouseShowing::Advance(double unscaledNow) {
  now_ = unscaledNow;
  // The completion and the reward come from one tick: the first at which 15 s have passed, within
  // the slack. A showing that is over by then reports neither.
  if (Over() || finished_ || now_ - start_ + kTimeSlack < kLength) return;
  // Set before the reports, so a listener that calls Close from OnVideoComplete finds the video
  // finished.
  finished_ = true;
  ad_->Report("OnVideoComplete", &RewardVideoInteractionListener::OnVideoComplete);
  ad_->ReportReward(verified_);
}

HouseAdSdk::HouseAdSdk(HouseAdMode mode, Presenter presenter) : state_(std::make_shared<State>()) {
  state_->mode = mode;
  state_->presenter = std::move(presenter);
}

HouseAdSdk::~HouseAdSdk() = default;

void HouseAdSdk::Init(const AdConfig& /*config*/, std::shared_ptr<PrivacyController> privacy) {
  // Offline: the configuration is taken and nothing is sent anywhere. A second Init while
  // the first is under way does not put the end off.
  state_->privacy = std::move(privacy);
  if (state_->initStarted) return;
  state_->initStarted = true;
  state_->initDue = state_->now + kInitSeconds;
}

bool HouseAdSdk::IsInitialized() const {
  return state_->initialized;
}

std::shared_ptr<RewardVideoAd> HouseAdSdk::CreateRewardVideoAd(const RewardRequest& /*request*/) {
  return std::make_shared<HouseRewardVideoAd>(state_);
}

void HouseAdSdk::Advance(double unscaledNow) {
  State& s = *state_;
  s.now = unscaledNow;
  // With a due time of 0.5, a clock at 0.4999999 already counts as reached.
  if (s.initStarted && !s.initialized && s.now + kTimeSlack >= s.initDue) s.initialized = true;

  // Due loads in the order asked; a load asked for while reporting waits for the next tick.
  std::vector<State::PendingLoad> due;
  // Due entries leave the list before any listener runs: a listener may call Load, which appends
  // to s.loads and would upset a walk over it.
  std::erase_if(s.loads, [&](const State::PendingLoad& load) {
    if (s.now + kTimeSlack < load.due) return false;
    due.push_back(load);
    return true;
  });
  for (const auto& load : due) {
    // The strong reference keeps the ad alive while its listeners run, even if they drop their
    // own.
    auto ad = load.ad.lock();
    if (ad && !ad->IsDisposed()) ad->ReportLoaded(s.mode);
  }

  // The copy keeps the showing alive during its own reports. One started by a load report above is
  // advanced here in the same tick, with 0 s played.
  if (auto showing = s.showing) {
    showing->Advance(s.now);
    if (showing->Over()) s.showing.reset();
  }
}

bool HouseAdSdk::HoldsInput() const {
  return state_->showing && !state_->showing->Over();
}

HouseAdMode HouseAdSdk::Mode() const {
  return state_->mode;
}

const PrivacyController* HouseAdSdk::Privacy() const {
  return state_->privacy.get();
}

std::shared_ptr<HouseShowing> HouseAdSdk::CurrentShowing() const {
  return state_->showing;
}

}  // namespace engine
