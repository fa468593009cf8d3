#include "game/scenes/scenes.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scene_builders.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 3> kSceneNames{"GameStart", "LoadingScene", "GameScene"};

}  // namespace

void RegisterScenes(engine::World& world, GameContext& context) {
  world.Provide<GameContext>(&context);
  world.RegisterScene(std::string(kSceneNames[0]),
                      [&context](engine::Scene& scene) { BuildGameStart(scene, context); });
  world.RegisterScene(std::string(kSceneNames[1]), BuildLoadingScene);
  world.RegisterScene(std::string(kSceneNames[2]),
                      [&context](engine::Scene& scene) { BuildGameScene(scene, context); });
}

bool IsSceneName(std::string_view name) {
  return std::find(kSceneNames.begin(), kSceneNames.end(), name) != kSceneNames.end();
}

}  // namespace game
