#include "game/scenes/scenes.h"

#include "engine/core/world.h"

namespace game {

void RegisterScenes(engine::World& world) {
  world.RegisterScene("GameStart", [](engine::Scene&) {});
  world.RegisterScene("LoadingScene", [](engine::Scene&) {});
  world.RegisterScene("GameScene", [](engine::Scene&) {});
}

}  // namespace game
