#include "game/scenes/sound_clips.h"

namespace game {

engine::ClipRef SoundClips::Get(std::string_view name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
#ifdef FRUITBOX_SOUND_DIR
  std::string path = std::string(FRUITBOX_SOUND_DIR) + "/" + std::string(name) + ".wav";
  engine::ClipRef clip = engine::LoadWavClip(path, std::string(name));
#else
  engine::ClipRef clip;
#endif
  clips_.emplace(std::string(name), clip);
  return clip;
}

}  // namespace game
