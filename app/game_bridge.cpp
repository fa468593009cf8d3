#include "app/game_bridge.h"

#include "app/state_dump.h"
#include "engine/runtime/engine.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

void ConnectGame(engine::Engine& engine, StateDumper& /*dumper*/) {
  game::RegisterScenes(engine.GetWorld());
}

}  // namespace fruitbox
