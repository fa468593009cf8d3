#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// A secret issued by the ad platform (a media key, a client id). It has no text form of its
// own, so that it cannot slip into a log line or a dump by accident: only Reveal gives the
// characters, for the SDK that needs them.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string value) : value_(std::move(value)) {}

  const std::string& Reveal() const { return value_; }
  bool Empty() const { return value_.empty(); }

 private:
  std::string value_;
};

// What an SDK is initialised with.
struct AdConfig {
  int64_t mediaId = 0;
  std::string mediaName;
  SecretText mediaKey;
  bool debugLog = false;
  std::string mediaVersion;
  std::string channel;
  SecretText clientId;
};

// One request for a rewarded video.
struct RewardRequest {
  int64_t adSpaceId = 0;
  std::string rewardName;
  int rewardCount = 0;
};

}  // namespace engine
