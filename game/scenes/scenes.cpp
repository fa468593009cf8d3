#include "game/scenes/scenes.h"

#include "engine/core/world.h"
#include "game/scenes/scene_builders.h"

namespace game {

void RegisterScenes(engine::World& world) {
  world.RegisterScene("GameStart", BuildGameStart);
  world.RegisterScene("LoadingScene", BuildLoadingScene);
  world.RegisterScene("GameScene", BuildGameScene);
}

}  // namespace game
