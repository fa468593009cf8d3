#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"

namespace game {

// The game's generated sounds by name ("drop", "merge", ...), each read on first use and kept.
class SoundClips {
 public:
  // The clip; nullptr with an error line when it cannot be read (asked again, no second line).
  engine::ClipRef Get(std::string_view name);

 private:
  std::map<std::string, engine::ClipRef, std::less<>> clips_;
};

}  // namespace game
