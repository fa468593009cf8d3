#pragma once

#include <memory>

#include "engine/ads/ad_config.h"
#include "engine/ads/privacy_controller.h"
#include "engine/ads/reward_video_ad.h"

namespace engine {

class MainThreadQueue;

// A rewarded-video ad SDK as the game uses it. Every call is made on the main thread, and
// every callback must reach the game there: an SDK whose own work calls back from another
// thread hands its callbacks to Deliver, which queues them for the next frame.
class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Starts initialising; IsInitialized turns true once that has finished. The SDK keeps the
  // privacy controller and may ask it questions from then on.
  virtual void Init(const AdConfig& config, std::shared_ptr<PrivacyController> privacy) = 0;
  // Asks the platform for the permissions the SDK needs, if it needs any.
  virtual void RequestPermissionIfNecessary() = 0;
  virtual bool IsInitialized() const = 0;
  // A new ad object for the request; it loads when asked.
  virtual std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const RewardRequest& request) = 0;

  // The frame loop's tick, with the unscaled seconds since the first frame.
  virtual void Advance(double /*unscaledNow*/) {}
  // True while the SDK covers the screen (a video is showing): the game's behaviours then
  // see no input.
  virtual bool HoldsInput() const { return false; }

  // Set by the ad system the SDK is installed in.
  void SetQueue(MainThreadQueue* queue) { queue_ = queue; }

 protected:
  // Runs callback on the main thread: at once there, else on the next frame.
  void Deliver(std::function<void()> callback);

 private:
  MainThreadQueue* queue_ = nullptr;
};

}  // namespace engine
