#pragma once

namespace engine {
class Engine;
}

namespace fruitbox {

class StateDumper;

// Registers the game's scenes with the engine and the game's records with the state dump.
void ConnectGame(engine::Engine& engine, StateDumper& dumper);

}  // namespace fruitbox
