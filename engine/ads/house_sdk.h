#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ads/ad_sdk.h"

namespace engine {

class HouseRewardVideoAd;

// How the built-in SDK behaves: as a working ad network, with every load failing, or with
// every reward reported unverified.
enum class HouseAdMode { House, Fail, Unverified };

// "house", "fail" or "unverified"; nothing for any other text.
std::optional<HouseAdMode> ParseHouseAdMode(std::string_view text);

// One showing of a house video. The SDK times it on unscaled time; the picture the game
// draws for it reads it each frame and passes the player's taps on. Shared by both; once
// over it stays over.
class HouseShowing {
 public:
  static constexpr double kLength = 15;        // seconds of video
  static constexpr double kSkippableFrom = 5;  // the skip control appears

  // Seconds played, from 0 to kLength.
  double Elapsed() const;
  // The countdown: whole seconds left, rounded up; 0 once finished.
  int SecondsLeft() const;
  // From kSkippableFrom until the video has finished.
  bool CanSkip() const;
  // Played to the end: the reward has been reported and the video may be closed.
  bool Finished() const { return finished_; }
  // Closed, skipped, or its ad disposed: the picture goes.
  bool Over() const;

  // The player's taps. Each does nothing when it does not apply (skip before 5 s, close
  // before the end, anything once over).
  void Skip();
  void Close();
  void Click();
  // Ends the showing without a word (its picture went with its scene): no more callbacks.
  void Abandon() { over_ = true; }

  // Moves the clock on; the SDK calls this once per frame.
  void Advance(double unscaledNow);

  HouseShowing(std::shared_ptr<HouseRewardVideoAd> ad, double start, bool verified);

 private:
  std::shared_ptr<HouseRewardVideoAd> ad_;
  double start_;
  double now_;
  bool verified_;
  bool finished_ = false;
  bool over_ = false;
};

// The built-in offline SDK: no network, no account, the same timing every time, and always
// on the main thread. It reports itself initialised kInitSeconds after Init; a load reports
// material cached and then loaded kLoadSeconds after it was asked (Fail: load failed with
// kFailCode and no message instead); a showing is a house video (presented by the game) that
// reports shown at once, then video completed and the reward (verified unless Unverified,
// kRewardAmount, kRewardName, code 0, no message) once played, and closed when the player
// closes it; skipping reports skipped and closed, and no reward. One video shows at a time.
class HouseAdSdk : public AdSdk {
 public:
  static constexpr double kInitSeconds = 0.5;
  static constexpr double kLoadSeconds = 0.5;
  static constexpr int kFailCode = 1001;
  static constexpr int kNotInitializedCode = 1000;
  static constexpr int kRewardAmount = 500;
  static constexpr const char* kRewardName = "金币奖励";

  // Puts a showing on screen; called on the main thread when a video starts. Without one
  // the showing runs unseen (its taps come from code).
  using Presenter = std::function<void(std::shared_ptr<HouseShowing>)>;

  explicit HouseAdSdk(HouseAdMode mode, Presenter presenter = {});
  ~HouseAdSdk() override;

  void Init(const AdConfig& config, std::shared_ptr<PrivacyController> privacy) override;
  void RequestPermissionIfNecessary() override {}  // needs none
  bool IsInitialized() const override;
  std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const RewardRequest& request) override;
  void Advance(double unscaledNow) override;
  bool HoldsInput() const override;

  HouseAdMode Mode() const;
  // The privacy controller of the latest Init, or nullptr.
  const PrivacyController* Privacy() const;
  // The showing on screen, or nullptr.
  std::shared_ptr<HouseShowing> CurrentShowing() const;

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with its ads, which may outlive the SDK
};

}  // namespace engine
