#include "app/game_bridge.h"

#include "engine/automation/state_dump.h"
#include "engine/runtime/engine.h"
#include "game/data/GameData.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

void ConnectGame(engine::Engine& engine, engine::StateDumper& dumper) {
  game::RegisterScenes(engine.GetWorld());
  dumper.AddSection("settings", [] { return SharedGameData().settings->ToJson(); });
  dumper.AddSection("items", [] {
    engine::Json items = engine::Json::array();
    for (const auto& item : SharedGameData().items) {
      if (item) items.push_back(item->ToJson());
    }
    return items;
  });
  // The shop's product records are not in the game yet.
  dumper.AddSection("products", [] { return engine::Json::array(); });
}

}  // namespace fruitbox
