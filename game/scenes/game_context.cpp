#include "game/scenes/game_context.h"

#include "game/Scripts/Model/LanguageChoice.h"

namespace game {

namespace {

// The language is chosen before the data is read: the catalogues carry both languages, but
// the screens built from them read the one shown.
GameData ReadData(const std::string& assetFolder, const std::vector<std::string>& systemLocales) {
  LanguageChoice::Apply(systemLocales);
  return LoadGameData(assetFolder);
}

}  // namespace

GameContext::GameContext(const std::vector<std::string>& systemLocales)
    : GameContext(FRUITBOX_ASSET_DIR "/data", systemLocales) {}

GameContext::GameContext(const std::string& assetFolder,
                         const std::vector<std::string>& systemLocales)
    : data(ReadData(assetFolder, systemLocales)), templates(MakeTemplates(data)) {}

}  // namespace game
