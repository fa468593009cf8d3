/*
 * Both public calls hand their own strength and length to one helper, which checks the player's
 * choice before looking for the device.
 */
#include "game/Scripts/Manager/HapticFeedback.h"

#include "engine/core/world.h"
#include "engine/input/haptics.h"
#include "game/Scripts/Model/HapticsChoice.h"

namespace HapticFeedback {

namespace {

void Pulse(engine::World& world, float strength, int milliseconds) {
  if (!HapticsChoice::On()) return;
  // A world that holds no Haptics skips the pulse quietly.
  if (engine::Haptics* haptics = world.Find<engine::Haptics>())
    haptics->Pulse(strength, milliseconds);
}

}  // namespace

// Ordinary and invincible merges come here; the arrow fruit removing a fruit does not.
void Merge(engine::World& world) {
  Pulse(world, kMergeStrength, kMergeMilliseconds);
}

void GameOver(engine::World& world) {
  Pulse(world, kGameOverStrength, kGameOverMilliseconds);
}

}  // namespace HapticFeedback
