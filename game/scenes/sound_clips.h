#pragma once

#include <functional>
#include <map>
#include <memory>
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

  // Reads the named clip ahead of its first use, about `frames` sample frames a call, so that
  // a page can spread a long sound over several tasks; true once it is kept (as Get keeps it).
  bool Preload(std::string_view name, int frames);

 private:
  std::unique_ptr<engine::OggClipLoader> loading_;
  std::string loadingName_;  // the clip loading_ reads
  std::string folder_;
  std::map<std::string, engine::ClipRef, std::less<>> clips_;
};

}  // namespace game
