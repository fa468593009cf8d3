#include "app/game_bridge.h"

#include "engine/automation/state_dump.h"
#include "engine/runtime/engine.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

void ConnectGame(engine::Engine& engine, engine::StateDumper& dumper, game::GameContext& context) {
  game::RegisterScenes(engine.GetWorld(), context);
  const GameData& data = context.data;
  dumper.AddSection("settings", [&data] { return data.settings->ToJson(); });
  dumper.AddSection("items", [&data] {
    engine::Json items = engine::Json::array();
    for (const auto& item : data.items) {
      if (item) items.push_back(item->ToJson());
    }
    return items;
  });
  // The shop's product records are not in the game yet.
  dumper.AddSection("products", [] { return engine::Json::array(); });
}

}  // namespace fruitbox
