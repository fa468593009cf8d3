#include "game/scenes/game_context.h"

#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/HapticsChoice.h"
#include "game/Scripts/Model/LanguageChoice.h"

namespace game {

namespace {

// The texts and the language come before the data: the catalogues carry both languages, but
// the screens built from them read the one shown.
GameData ReadData(const std::string& assetRoot, const std::vector<std::string>& systemLocales) {
  GameTexts::Shared().Load(assetRoot + "/text");
  LanguageChoice::Apply(systemLocales);
  HapticsChoice::Apply();
  return LoadGameData(assetRoot + "/data");
}

}  // namespace

GameContext::GameContext(const std::vector<std::string>& systemLocales)
    : data(ReadData(FRUITBOX_ASSET_DIR, systemLocales)), templates(MakeTemplates(data)) {}

GameContext::GameContext(const std::string& assetRoot,
                         const std::vector<std::string>& systemLocales)
    : data(ReadData(assetRoot, systemLocales)),
      templates(MakeTemplates(data)),
      sounds(assetRoot + "/sounds") {}

}  // namespace game
