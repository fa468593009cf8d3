#pragma once

namespace engine {
class Engine;
class StateDumper;
}  // namespace engine

namespace fruitbox {

// Registers the game's scenes with the engine and the game's records with the state dump:
// "settings" (the player record's saved fields), "items" (the item catalogue's records) and
// "products" (none yet). The records are first read when a scene or a dump needs them, so
// call this before the data folder is set if need be.
void ConnectGame(engine::Engine& engine, engine::StateDumper& dumper);

}  // namespace fruitbox
