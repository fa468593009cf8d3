#pragma once

namespace engine {
class Engine;
class StateDumper;
}  // namespace engine

namespace game {
class GameContext;
}

namespace fruitbox {

// Registers the game's scenes, built from context, with the engine and the context's records
// with the state dump: "settings" (the player record's saved fields), "items" (the item
// catalogue's records) and "products" (none yet). context outlives the engine's scenes.
void ConnectGame(engine::Engine& engine, engine::StateDumper& dumper, game::GameContext& context);

}  // namespace fruitbox
