#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/clip.h"

namespace game {

// The game's generated sounds by name ("drop", "merge", ...), each read on first use and kept.
class SoundClips {
 public:
  // Reads NAME.ogg from folder; by default the build's generated sounds.
  SoundClips();
  explicit SoundClips(std::string folder) : folder_(std::move(folder)) {}

  // The clip; nullptr with an error line when it cannot be read (asked again, no second line).
  engine::ClipRef Get(std::string_view name);

 private:
  std::string folder_;
  std::map<std::string, engine::ClipRef, std::less<>> clips_;
};

}  // namespace game
