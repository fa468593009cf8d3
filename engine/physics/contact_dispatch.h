#pragma once

#include "engine/core/component.h"

namespace engine {

class Collider;
class SceneObject;

// The physics world's way to the contact hooks of components, which are protected.
class ContactDispatch {
 public:
  // Calls OnContact on every active, enabled component of object, in order, each behind the
  // guard. Stops when object, contact.otherObject or contact.otherCollider is gone.
  static void DeliverContact(SceneObject& object, const Contact& contact);

  // Calls OnTriggerEnter(other) the same way. Stops when object or other is gone.
  static void DeliverTriggerEnter(SceneObject& object, Collider& other);
};

}  // namespace engine
