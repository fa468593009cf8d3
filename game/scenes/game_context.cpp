#include "game/scenes/game_context.h"

namespace game {

GameContext::GameContext() : GameContext(FRUITBOX_ASSET_DIR "/data") {}

GameContext::GameContext(const std::string& assetFolder)
    : data(LoadGameData(assetFolder)), templates(MakeTemplates(data)) {}

}  // namespace game
