/*
 * Keeps scene names and their builders in one table that registration walks and the name check
 * searches, so both agree on which scenes exist.
 */
#include "game/scenes/scenes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/world.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scene_builders.h"

namespace game {

namespace {

using Builder = void (*)(engine::Scene& scene, GameContext& context);

struct NamedScene {
  std::string_view name;
  // A plain function pointer, so the table's lambdas can capture nothing; the LoadingScene one
  // drops the context its builder doesn't take.
  Builder build;
};

// Every scene by its name and its builder: a new scene is one row here.
constexpr NamedScene kScenes[] = {
    {"GameStart",
     [](engine::Scene& scene, GameContext& context) { BuildGameStart(scene, context); }},
    {"LoadingScene", [](engine::Scene& scene, GameContext&) { BuildLoadingScene(scene); }},
    {"GameScene",
     [](engine::Scene& scene, GameContext& context) { BuildGameScene(scene, context); }},
};

}  // namespace

void RegisterScenes(engine::World& world, GameContext& context) {
  world.Provide<GameContext>(&context);
  for (const NamedScene& named : kScenes) {
    // The closure copies the builder pointer but refers to context, which therefore has to live as
    // long as scenes can be built.
    world.RegisterScene(
        std::string(named.name),
        [&context, build = named.build](engine::Scene& scene) { build(scene, context); });
  }
}

bool IsSceneName(std::string_view name) {
  return std::any_of(std::begin(kScenes), std::end(kScenes),
                     [name](const NamedScene& named) { return named.name == name; });
}

}  // namespace game
