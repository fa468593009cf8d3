#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/Scripts/Const.h"

// The fruits' catalogues and physics: the numbers a designer tunes, each with its reason. The
// fruits themselves (sizes, points, pictures) are in assets/data/fruits.json.
struct FruitTuning {
  // The draw (GameManager.FuritePrefabs): the five smallest fruits, so that a new fruit always
  // fits the box; the orange, which the draw weighs apart (Const::OrangeId); and the two special
  // fruits, which only a summon hangs.
  static constexpr std::array kDrawCatalogue{
      1, 2, 3, 4, 5, Const::OrangeId, Const::InvincibleFruitId, Const::ArrowId};
  // The merge chain by level (LevelManager.FuritePrefabs): two of a level make one of the next.
  static constexpr std::array kMergeChain{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // The fruits only a summon hangs (GameManager.FuriteSpecialPrefabs).
  static constexpr std::array kSpecialFruits{Const::InvincibleFruitId, Const::ArrowId};

  // How fruits move. Tuned by eye and by the pile tests: they settle without jitter, bounce a
  // little and roll a little.
  static constexpr float kFriction = 0.5f;
  static constexpr float kBounciness = 0.1f;
  static constexpr float kDensity = 1;
  static constexpr float kAngularDamping = 0.6f;
  static constexpr float kLinearDamping = 0.05f;
  // A little over the Earth's: at the box's scale (10 units tall) a drop then takes about
  // 1.2 seconds to reach the floor, which reads as brisk on a phone.
  static constexpr engine::Vec2 kGravity{0, -14};
  // Degrees per second a dropped fruit turns as it is let go (alternating in sign): too little
  // to be seen or to move its landing, enough that a column of fruits topples as real ones do.
  static constexpr float kReleaseSpin = 15;
};
