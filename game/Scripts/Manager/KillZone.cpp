/*
 * Destroys whatever enters the trigger, without filtering.
 */
#include "game/Scripts/Manager/KillZone.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

void KillZone::OnTriggerEnter(engine::Collider& other) {
  // Takes the whole object, not just its collider.
  Destroy(other.Owner());
}

}  // namespace game
