#pragma once

#include <memory>

#include "engine/ads/ad_sdk.h"
#include "engine/ads/main_thread.h"

namespace engine {

// The engine's ad service: the SDK the game talks to and the queue that brings its callbacks
// to the main thread. The frame loop owns one, provides it to the world and calls Update once
// per frame; the application installs the SDK it chose.
class AdSystem {
 public:
  // Replaces the SDK (nullptr: none). The SDK's callbacks go through this system's queue.
  void Install(std::unique_ptr<AdSdk> sdk);
  // The installed SDK, or nullptr.
  AdSdk* Sdk() const { return sdk_.get(); }

  MainThreadQueue& Queue() { return queue_; }

  // Runs the callbacks queued from other threads, then advances the SDK's clock.
  void Update(double unscaledNow);
  bool HoldsInput() const { return sdk_ && sdk_->HoldsInput(); }

 private:
  MainThreadQueue queue_;
  std::unique_ptr<AdSdk> sdk_;
};

}  // namespace engine
