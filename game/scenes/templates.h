#pragma once

#include <deque>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/data/GameData.h"

namespace game {

// Draw layers of the run scene's world, back to front.
struct WorldLayer {
  static constexpr int kBackground = -10;
  static constexpr int kBox = 0;
  static constexpr int kFruit = 1;
  static constexpr int kOverflowLine = 2;
  static constexpr int kDropper = 3;
  static constexpr int kBurst = 4;
  static constexpr int kPopup = 5;
};

// An owned-item tile's size in canvas units (the card art's 3 : 4).
inline constexpr engine::Vec2 kItemTileSize{112, 150};

// The run's object templates, built from the fruit definitions and kept by the GameContext:
// the catalogues hold pointers to them.
struct GameTemplates {
  std::deque<FruitTemplate> fruits;  // one per definition, in the definitions' order
  engine::Template explosion;        // the merge burst: grows (LevelManager) and fades
  engine::Template scorePopup;       // a world canvas with the "+points" label
  engine::Template itemTile;         // one owned item of the HUD's menu: icon and level (ItemUI)
  engine::Template levelUpOption;    // one card of a level-up offer (LevelUpOption)

  // The template of the fruit with that id, or nullptr.
  const FruitTemplate* Fruit(int id) const;
  // Every template above, for whoever needs to know them all ahead (the renderer's warm-up).
  std::vector<const engine::Template*> All() const;
};

// One template per fruit of data, and the run's other templates.
GameTemplates MakeTemplates(const GameData& data);

}  // namespace game
