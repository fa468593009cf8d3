#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct BodyLink;
struct ShapeList;

// A shape of its object's body: solid, or a trigger zone that reports what enters it and
// stops nothing. Sizes are in the object's space and follow the object's world scale, also
// when it (or a parent's) changes later. The shapes belong to the object's RigidBody; on an
// object without one the colliders share a static body of their own. A collider takes part
// while it is active and enabled, from the next physics step on.
class Collider : public Component {
 public:
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0;
  static constexpr float kDefaultDensity = 1;

  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);  // >= 0
  // Restitution: 0 stops dead, 1 bounces back as fast as it came.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);  // >= 0
  // kg per square metre; gives the RigidBody its mass unless the body's mass is set.
  float Density() const { return density_; }
  void SetDensity(float density);  // >= 0
  // Centre of the shape in the object's space.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The RigidBody of this collider's object, or nullptr when the collider is static.
  RigidBody* AttachedRigidBody() const;

  void DumpState(Json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Adds the collider's shapes in its object's space at a world scale (offset included).
  // Adds none when the scale leaves them too small to simulate.
  virtual void BuildShapes(Vec2 scale, ShapeList& out) const = 0;
  // A subclass's geometry changed: the shapes are rebuilt before the next step.
  void GeometryChanged() { shapesDirty_ = true; }
  // Writes "<Type> on <object>: <what>" as an error line, for rejected settings.
  void RejectSetting(const std::string& what) const;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class ContactRecorder;

  // Before each step: moves to the right body and rebuilds shapes that are out of date.
  // True when the shapes changed.
  bool Refresh();
  // Whether Refresh has nothing to do, given the object's world scale now.
  bool UpToDate(Vec2 scale) const {
    return !bodyDirty_ && !shapesDirty_ && !materialDirty_ && scale.x == builtScale_.x &&
           scale.y == builtScale_.y;
  }
  void BuildFixtures(Vec2 scale);
  void ApplyMaterial();
  void DestroyFixtures();
  void Detach();

  PhysicsWorld* world_ = nullptr;     // set while enabled
  BodyLink* link_ = nullptr;          // the body it is attached to; owned by the world
  std::vector<b2Fixture*> fixtures_;  // owned by the body
  uint64_t serial_ = 0;
  Vec2 builtScale_;
  bool bodyDirty_ = true;
  bool shapesDirty_ = true;
  bool materialDirty_ = false;

  bool isTrigger_ = false;
  float friction_ = kDefaultFriction;
  float bounciness_ = kDefaultBounciness;
  float density_ = kDefaultDensity;
  Vec2 offset_;
};

}  // namespace engine
