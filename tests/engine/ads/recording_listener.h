/*
 * Turns an ad's callbacks into a list of strings, so that a test can compare a whole course of
 * events, order included, with one literal. Listen attaches a recorder to an ad, and Take hands
 * over what has gathered and empties the list.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/reward_video_ad.h"

namespace ads_test {

// Writes down every callback of an ad, one short line each.
class RecordingListener : public engine::RewardVideoLoadListener,
                          public engine::RewardVideoInteractionListener {
 public:
  // Oldest first. The lines do not say which ad they came from, so tests with two ads give each
  // its own listener.
  std::vector<std::string> events;

  void OnError(int code, const std::optional<std::string>& message) override {
    // Code, then message, with a dash when there is none: "error 1001 -".
    events.push_back("error " + std::to_string(code) + " " + message.value_or("-"));
  }
  void OnRewardVideoCached(engine::RewardVideoAd&) override { events.push_back("cached"); }
  void OnRewardVideoAdLoad(engine::RewardVideoAd&) override { events.push_back("loaded"); }
  void OnAdShow(engine::RewardVideoAd&) override { events.push_back("show"); }
  void OnAdClose(engine::RewardVideoAd&) override { events.push_back("close"); }
  void OnVideoComplete(engine::RewardVideoAd&) override { events.push_back("complete"); }
  void OnVideoError(engine::RewardVideoAd&) override { events.push_back("video error"); }
  void OnSkippedVideo(engine::RewardVideoAd&) override { events.push_back("skipped"); }
  void OnAdClick(engine::RewardVideoAd&) override { events.push_back("click"); }
  void OnRewardVerify(engine::RewardVideoAd&, bool verified, int amount, const std::string& name,
                      int code, const std::optional<std::string>& message) override {
    // The order is verified, amount, name, code, message, as in "reward true 500 金币奖励 0 -".
    events.push_back("reward " + std::string(verified ? "true " : "false ") +
                     std::to_string(amount) + " " + name + " " + std::to_string(code) + " " +
                     message.value_or("-"));
  }

  // The events since the last call.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// Attaches one recording listener for both kinds of callback.
inline std::shared_ptr<RecordingListener> Listen(engine::RewardVideoAd& ad) {
  // The same object goes to both setters, so load and showing events share one list in the order
  // they arrive. The caller's pointer keeps the recorder readable after the ad has gone.
  auto listener = std::make_shared<RecordingListener>();
  ad.SetLoadListener(listener);
  ad.SetInteractionListener(listener);
  return listener;
}

}  // namespace ads_test
