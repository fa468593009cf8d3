#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace game {

class GameContext;

// Registers "GameStart", "LoadingScene" and "GameScene", built from context, and provides
// context to the world (the UI kit's button sounds come from it). context outlives the world's
// scenes.
void RegisterScenes(engine::World& world, GameContext& context);

// True for the name of one of the scenes RegisterScenes registers.
bool IsSceneName(std::string_view name);

}  // namespace game
