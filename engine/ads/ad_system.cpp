/*
 * Binds an installed SDK to the queue; Update reads the SDK after draining, so one installed by a
 * callback is advanced.
 */
#include "engine/ads/ad_system.h"

#include <utility>

namespace engine {

void AdSystem::Install(std::unique_ptr<AdSdk> sdk) {
  sdk_ = std::move(sdk);
  if (sdk_) sdk_->SetQueue(&queue_);
}

void AdSystem::Update(double unscaledNow) {
  queue_.Drain();
  if (sdk_) sdk_->Advance(unscaledNow);
}

}  // namespace engine
