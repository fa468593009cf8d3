#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RewardVideoAd;

enum class AdKind { RewardVideoAd };

// The kind's name as the SDK prints it ("RewardVideoAd").
std::string_view AdKindName(AdKind kind);

// Load results of one ad object. Called on the main thread.
class RewardVideoLoadListener {
 public:
  virtual ~RewardVideoLoadListener() = default;
  // message is empty when the SDK gave none.
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
  virtual void OnRewardVideoCached(RewardVideoAd& ad) = 0;
  virtual void OnRewardVideoAdLoad(RewardVideoAd& ad) = 0;
};

// Playback events of one showing. Called on the main thread.
class RewardVideoInteractionListener {
 public:
  virtual ~RewardVideoInteractionListener() = default;
  virtual void OnAdShow(RewardVideoAd& ad) = 0;
  virtual void OnAdClose(RewardVideoAd& ad) = 0;
  virtual void OnVideoComplete(RewardVideoAd& ad) = 0;
  virtual void OnVideoError(RewardVideoAd& ad) = 0;
  virtual void OnSkippedVideo(RewardVideoAd& ad) = 0;
  virtual void OnAdClick(RewardVideoAd& ad) = 0;
  virtual void OnRewardVerify(RewardVideoAd& ad, bool verified, int amount,
                              const std::string& rewardName, int code,
                              const std::optional<std::string>& message) = 0;
};

// A rewarded-video ad object, made by an SDK from one request. The listeners are shared with
// whoever made them; the ad keeps the latest of each. Once disposed, loading and showing do
// nothing. Every ad gets a serial number of its own for the life of the process.
class RewardVideoAd {
 public:
  RewardVideoAd();
  virtual ~RewardVideoAd() = default;
  RewardVideoAd(const RewardVideoAd&) = delete;
  RewardVideoAd& operator=(const RewardVideoAd&) = delete;

  uint64_t Serial() const { return serial_; }
  AdKind Kind() const { return AdKind::RewardVideoAd; }

  void SetLoadListener(std::shared_ptr<RewardVideoLoadListener> listener);
  void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener);
  const std::shared_ptr<RewardVideoLoadListener>& LoadListener() const { return load_; }
  const std::shared_ptr<RewardVideoInteractionListener>& InteractionListener() const {
    return interaction_;
  }

  // Starts loading; the result comes to the load listener.
  void Load();
  // Shows the loaded video; its events come to the interaction listener.
  void Show();
  // Frees the ad. Idempotent.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 protected:
  virtual void DoLoad() = 0;
  virtual void DoShow() = 0;
  virtual void DoDispose() {}

  // Runs one call of a listener behind the engine's guard, nothing when it is unset: a
  // failing listener ends with an error line and the SDK goes on.
  void NotifyLoad(const char* event, const std::function<void(RewardVideoLoadListener&)>& call);
  void NotifyInteraction(const char* event,
                         const std::function<void(RewardVideoInteractionListener&)>& call);

 private:
  uint64_t serial_;
  bool disposed_ = false;
  std::shared_ptr<RewardVideoLoadListener> load_;
  std::shared_ptr<RewardVideoInteractionListener> interaction_;
};

}  // namespace engine
