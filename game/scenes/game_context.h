#pragma once

#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/scenes/sound_clips.h"
#include "game/scenes/templates.h"

namespace game {

// What the game's scenes are built from: the data assets with the player's records, the run's
// templates and the sounds. The application makes one after it has set the data folder (the
// records are read from there) and keeps it for as long as any scene lives; tests make their
// own. The scenes keep pointers into it, so it never moves.
class GameContext {
 public:
  // Reads the shipped data assets (FRUITBOX_ASSET_DIR "/data") and the build's sounds; shows
  // the saved language, else the first of systemLocales the game speaks, else Chinese
  // (LanguageChoice::Apply), and the saved vibration switch (HapticsChoice::Apply).
  explicit GameContext(const std::vector<std::string>& systemLocales = {});
  // The same from an asset root laid out as a phone's (data/, sounds/), a folder or an open
  // asset pack (engine::OpenAssetRoot).
  explicit GameContext(const std::string& assetRoot,
                       const std::vector<std::string>& systemLocales = {});
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  GameData data;
  GameTemplates templates;  // of data's fruits
  SoundClips sounds;
  // False where the application cannot close itself (a browser page): the start menu then
  // has no quit button, and the back key on the bare menu does nothing.
  bool canQuit = true;
};

}  // namespace game
