/*
 * Ties the game to the engine: its scenes go to the world and its records to the state dump. The
 * dump sections are callbacks that read the context when they are called, so they show the values
 * of that moment and need the context alive.
 */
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
      // Empty slots are skipped, so a position in the dump can differ from the index in
      // data.items.
      if (item) items.push_back(item->ToJson());
    }
    return items;
  });
  dumper.AddSection("products", [&data] {
    engine::Json products = engine::Json::array();
    for (const auto& product : data.products) {
      if (!product) continue;
      engine::Json entry = {{"Id", product->Id},
                            {"Type", static_cast<int>(product->Type)},
                            {"Level", product->Level},
                            {"MaxLevel", product->MaxLevel},
                            {"CurrentPrice", product->CurrentPrice()}};
      // Where ToJson has one of the keys above, its value replaces the one set there.
      entry.update(product->ToJson());
      products.push_back(std::move(entry));
    }
    return products;
  });
}

}  // namespace fruitbox
