#pragma once

namespace engine {
class World;
}

// The game's buzzes: a short one on every merge, a longer one at game over; nothing while the
// player has them off (HapticsChoice) or the device has no vibrator (engine::Haptics).
namespace HapticFeedback {

inline constexpr int kMergeMilliseconds = 25;
inline constexpr float kMergeStrength = 0.5f;
inline constexpr int kGameOverMilliseconds = 400;
inline constexpr float kGameOverStrength = 0.8f;

void Merge(engine::World& world);
void GameOver(engine::World& world);

}  // namespace HapticFeedback
