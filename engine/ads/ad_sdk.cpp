/*
 * Hands a callback to the queue once one is set; without one it runs at once, guarded, on the
 * calling thread.
 */
#include "engine/ads/ad_sdk.h"

#include <utility>

#include "engine/ads/main_thread.h"
#include "engine/core/guard.h"

namespace engine {

void AdSdk::Deliver(std::function<void()> callback) {
  if (queue_) {
    queue_->Run(std::move(callback));
  } else {
    Guard("ad SDK callback", callback);
  }
}

}  // namespace engine
