#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::ordered_json;

class SceneObject;
class Scene;
class World;
class RigidBody;
class Collider;
struct ReferenceView;
struct Use;

// A new solid contact, as seen from one of the two bodies.
struct Contact {
  SceneObject* otherObject = nullptr;
  RigidBody* otherBody = nullptr;
  Collider* otherCollider = nullptr;
  Vec2 point;
};

// Something attached to a scene object: a behaviour of the game or a part of the engine
// (body, collider, renderer, control). Owned by its object; deleted with it.
//
// The scene calls the hooks in this order, each behind the engine's guard:
//   OnCreate      once, when the object is first active in the hierarchy
//   OnEnable      each time the component becomes active and enabled
//   OnStart       once, at the start of the first frame in which it is active and enabled
//   OnFrame       every frame while active and enabled, in hierarchy order
//   OnDisable     each time it stops being active and enabled (also before destruction)
//   OnDestroy     once, when it is destroyed, if it was ever created
// OnContact and OnTriggerEnter arrive after the physics step that found the new contact.
class Component : public Tracked {
 public:
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  Scene& GetScene() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, its object active in the hierarchy, and created.
  bool IsActiveAndEnabled() const { return enableCalled_; }

  // The type's plain name ("GameManager", "Button"), for dumps and error lines.
  const std::string& TypeName() const;

  // Adds the properties a state dump shows of this component.
  virtual void DumpState(Json& /*out*/) const {}
  // Its reference fields as declared (engine/core/reference_fields.h); none by default.
  virtual std::vector<ReferenceView> ReferenceFields() const;
  // The behaviours it reaches without a field (through Instance, the event hub), as declared
  // beside its reference fields; none by default.
  virtual std::span<const Use> Uses() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The default tells the scene that this component needs no per-frame call.
  virtual void OnFrame() { frameless_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContact(const Contact& /*contact*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Lifecycle;
  friend class ContactDispatch;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool frameless_ = false;  // its OnFrame does nothing: the scene stops calling it
  mutable std::string typeName_;
};

}  // namespace engine
