#pragma once

// Fixed fruit ids that the gameplay treats specially.
struct Const {
  // Merges with whatever dropped fruit it touches.
  static constexpr int InvincibleFruitId = 110;
  // Destroys the fruits it passes through; does not end the run in the overflow zone.
  static constexpr int ArrowId = 220;
  // Reserved; nothing treats it specially.
  static constexpr int StoneId = 500;
  // Has a fixed draw weight of 50.
  static constexpr int OrangeId = 6;
};
