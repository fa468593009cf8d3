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

}  // namespace game
