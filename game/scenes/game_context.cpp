#include "game/scenes/game_context.h"

namespace game {

GameContext::GameContext()
    : data(LoadGameData(FRUITBOX_ASSET_DIR "/data")), templates(MakeTemplates(data)) {}

GameContext::GameContext(const std::string& assetRoot)
    : data(LoadGameData(assetRoot + "/data")),
      templates(MakeTemplates(data)),
      sounds(assetRoot + "/sounds") {}

}  // namespace game
