#include "app/game_bridge.h"

#include "app/state_dump.h"
#include "engine/runtime/engine.h"
#include "game/data/GameData.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

void ConnectGame(engine::Engine& engine, StateDumper& dumper) {
  game::RegisterScenes(engine.GetWorld());
  dumper.AddSection("settings", [] { return SharedGameData().settings->ToJson(); });
  dumper.AddSection("items", [] {
    engine::Json items = engine::Json::array();
    for (const auto& item : SharedGameData().items) {
      if (item) items.push_back(item->ToJson());
    }
    return items;
  });
  dumper.AddSection("products", [] {
    engine::Json products = engine::Json::array();
    for (const auto& product : SharedGameData().products) {
      if (!product) continue;
      engine::Json entry = {{"Id", product->Id},
                            {"Type", static_cast<int>(product->Type)},
                            {"Level", product->Level},
                            {"MaxLevel", product->MaxLevel},
                            {"CurrentPrice", product->CurrentPrice()}};
      entry.update(product->ToJson());
      products.push_back(std::move(entry));
    }
    return products;
  });
}

}  // namespace fruitbox
