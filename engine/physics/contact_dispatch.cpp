/*
 * Delivers contact and trigger events to the components of one object through ToComponents, which
 * both Deliver methods share. They differ in the hook they call and in the alive test, which is
 * asked again before each component because a handler may destroy an object the event is about.
 */
#include "engine/physics/contact_dispatch.h"

#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// Walks a copy of the component list: a handler may add components or flush destructions.
template <class Alive, class Call>
void ToComponents(SceneObject& object, const char* hook, Alive&& alive, Call&& call) {
  Ref<SceneObject> self(object);
  std::vector<Ref<Component>> components;
  components.reserve(object.Components().size());
  for (const auto& c : object.Components())
    components.emplace_back(c.get());
  for (auto& c : components) {
    if (!self || !alive()) return;
    // An earlier handler may have destroyed or disabled this one.
    if (!c || !c->IsActiveAndEnabled()) continue;
    Guard(c->TypeName() + "." + hook + " on " + self->Name(), [&] { call(*c); });
  }
}

}  // namespace

void ContactDispatch::DeliverContact(SceneObject& object, const Contact& contact) {
  // contact holds plain pointers; these references tell when a handler has destroyed what they
  // point to.
  Ref<SceneObject> other(contact.otherObject);
  Ref<Collider> otherCollider(contact.otherCollider);
  ToComponents(
      object, "OnContact", [&] { return other && otherCollider; },
      [&](Component& c) { c.OnContact(contact); });
}

void ContactDispatch::DeliverTriggerEnter(SceneObject& object, Collider& other) {
  Ref<Collider> otherCollider(other);
  ToComponents(
      object, "OnTriggerEnter", [&] { return otherCollider.IsLive(); },
      [&](Component& c) { c.OnTriggerEnter(other); });
}

}  // namespace engine
