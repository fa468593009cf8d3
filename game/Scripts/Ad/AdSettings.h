#pragma once

#include <cstdint>
#include <string>

#include "engine/ads/ad_config.h"

// The ad platform's settings as the build supplies them. The media key and the client id are
// secrets: they go to the SDK and nowhere else.
struct AdSettings {
  int64_t mediaId = 0;
  std::string mediaName;
  engine::SecretText mediaKey;
  std::string channel;
  engine::SecretText clientId;
  int64_t adSpaceId = 0;

  // The values this build was configured with.
  static AdSettings FromBuild();
};
