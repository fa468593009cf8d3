#pragma once

#include <deque>

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "game/Scripts/Manager/FruitController.h"

namespace game {

// How fruits move. Tuned by eye and by the pile tests: they settle without jitter, bounce a
// little and roll a little.
struct FruitPhysics {
  static constexpr float kFriction = 0.5f;
  static constexpr float kBounciness = 0.1f;
  static constexpr float kDensity = 1;
  static constexpr float kAngularDamping = 0.6f;
  static constexpr float kLinearDamping = 0.05f;
  // A little over the Earth's: at the box's scale (10 units tall) a drop then takes about
  // 1.2 seconds to reach the floor, which reads as brisk on a phone.
  static constexpr engine::Vec2 kGravity{0, -14};
};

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

// The run's object templates, built once from the shared fruit definitions and kept for the
// life of the application: the catalogues hold pointers to them.
struct GameTemplates {
  std::deque<FruitTemplate> fruits;  // one per definition, in the definitions' order
  engine::Template explosion;        // the merge burst: grows (LevelManager) and fades
  engine::Template scorePopup;       // a world canvas with the "+points" label
  engine::Template itemTile;         // one owned item of the HUD's menu: icon and level (ItemUI)

  // The template of the fruit with that id, or nullptr.
  const FruitTemplate* Fruit(int id) const;
};

// Built on first use, after the data folder is set (it reads SharedGameData()).
const GameTemplates& Templates();

}  // namespace game
