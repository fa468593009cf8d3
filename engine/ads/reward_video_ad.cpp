/*
 * Holds what ads of any SDK share: the disposed flag stands before DoLoad and DoShow, and the
 * derived class reports back through the Notify methods. Those do not check the flag, so the
 * derived class decides whether a disposed ad still reports.
 */
#include "engine/ads/reward_video_ad.h"

#include <atomic>
#include <string>

#include "engine/core/guard.h"

namespace engine {

namespace {

// Atomic, so ads made on different threads still get different numbers.
std::atomic<uint64_t> nextSerial{1};

}  // namespace

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::RewardVideoAd:
      return "RewardVideoAd";
  }
  return "Unknown";
}

RewardVideoAd::RewardVideoAd() : serial_(nextSerial++) {}

void RewardVideoAd::SetLoadListener(std::shared_ptr<RewardVideoLoadListener> listener) {
  load_ = std::move(listener);
}

void RewardVideoAd::SetInteractionListener(
    std::shared_ptr<RewardVideoInteractionListener> listener) {
  interaction_ = std::move(listener);
}

void RewardVideoAd::Load() {
  if (!disposed_) DoLoad();
}

void RewardVideoAd::Show() {
  if (!disposed_) DoShow();
}

void RewardVideoAd::Dispose() {
  if (disposed_) return;
  // Set before DoDispose, so a Dispose call made from inside it returns at once.
  disposed_ = true;
  DoDispose();
}

void RewardVideoAd::NotifyLoad(const char* event,
                               const std::function<void(RewardVideoLoadListener&)>& call) {
  // Held for the call, so that a listener replacing itself stays alive until it returns.
  if (auto listener = load_) {
    Guard([&] { return std::string("RewardVideoAd.") + event; }, [&] { call(*listener); });
  }
}

void RewardVideoAd::NotifyInteraction(
    const char* event, const std::function<void(RewardVideoInteractionListener&)>& call) {
  // The copy keeps the listener alive here too, if it is replaced during the call.
  if (auto listener = interaction_) {
    Guard([&] { return std::string("RewardVideoAd.") + event; }, [&] { call(*listener); });
  }
}

}  // namespace engine
