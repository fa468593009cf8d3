/*
 * Keeps the game's clips in one map, filled by two routes: Get loads a whole file in one call,
 * while Preload advances a loader a little per call. Get stores a null result as well, so a name
 * that failed is found in the map and not read again.
 */
#include "game/scenes/sound_clips.h"

namespace game {

#ifdef FRUITBOX_SOUND_DIR
SoundClips::SoundClips() : folder_(FRUITBOX_SOUND_DIR) {}
#else
SoundClips::SoundClips() = default;
#endif

engine::ClipRef SoundClips::Get(std::string_view name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  engine::ClipRef clip;
  if (!folder_.empty())
    clip = engine::LoadOggClip(folder_ + "/" + std::string(name) + ".ogg", std::string(name));
  clips_.emplace(std::string(name), clip);
  return clip;
}

bool SoundClips::Preload(std::string_view name, int frames) {
  if (clips_.count(name)) return true;
  if (folder_.empty()) {
    Get(name);
    return true;
  }
  // Another clip than the one half read starts over: its samples are not this one's.
  if (!loading_ || loadingName_ != name) {
    loadingName_ = std::string(name);
    loading_ = std::make_unique<engine::OggClipLoader>(folder_ + "/" + loadingName_ + ".ogg",
                                                       loadingName_);
  }
  // Step returns true while samples remain, so the clip enters the map only after the last step.
  if (loading_->Step(frames)) return false;
  clips_.emplace(std::string(name), loading_->Take());
  loading_.reset();
  return true;
}

}  // namespace game
