#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class b2World;
struct b2BodyDef;

namespace engine {

class Collider;
class ContactRecorder;
class RigidBody;
struct BodyLink;

// A scene's 2D physics: one Box2D world holding the bodies and colliders of the scene's
// objects. Made on first use (scene.Service<PhysicsWorld>()) and owned by the scene, which
// deletes it after its objects. The frame loop calls Step once per fixed step.
class PhysicsWorld : public SceneService {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& GetScene() const { return scene_; }

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);  // metres per second squared

  // Exactly one step of dt seconds (the frame loop passes Time::kFixedStep):
  //   1. colliders catch up with their object's scale and settings, bodies with the
  //      placements code gave their objects;
  //   2. Box2D steps (no game code runs meanwhile);
  //   3. the objects of bodies that moved take the body's position and rotation;
  //   4. each pair that started touching in this step is handed to the active, enabled
  //      components of both objects: OnContact for solid pairs, OnTriggerEnter when one side
  //      is a trigger. In the creation order of the bodies, each call behind the guard.
  // Handlers may create and destroy objects and bodies. Calling Step from a handler is an
  // error and does nothing.
  void Step(float dt);

  long StepCount() const { return steps_; }
  int BodyCount() const;  // Box2D bodies, static ones included

 private:
  friend class RigidBody;
  friend class Collider;

  uint64_t NextSerial() { return ++serial_; }
  BodyLink& CreateLink(SceneObject& object, RigidBody* rigidBody, b2BodyDef def);
  void DestroyLink(BodyLink& link);
  // The body an object's colliders belong to: its RigidBody's, or its shared static body.
  BodyLink& LinkFor(SceneObject& object);
  void ReleaseIfUnused(BodyLink& link);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Moves the body to its object's placement if code moved the object. True if it moved.
  bool FollowObject(BodyLink& link);
  bool MoveBody(BodyLink& link, Vec2 position, float rotation);  // FollowObject's move

  void SyncBeforeStep();
  void SyncAfterStep();
  void WakeAround(BodyLink& link);
  void Dispatch();

  Scene& scene_;
  std::unique_ptr<ContactRecorder> recorder_;  // declared before world_: outlives it
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<BodyLink>> links_;                   // creation order
  std::unordered_map<const SceneObject*, BodyLink*> staticLinks_;  // looked up, never walked
  std::vector<Collider*> colliders_;  // enabled colliders, in enable order
  uint64_t serial_ = 0;
  long steps_ = 0;
  bool busy_ = false;  // stepping or handing out contacts
};

}  // namespace engine
