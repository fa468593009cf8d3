#pragma once

namespace engine {
class World;
}

namespace game {

// Registers "GameStart", "LoadingScene" and "GameScene".
void RegisterScenes(engine::World& world);

}  // namespace game
