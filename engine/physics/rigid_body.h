#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
struct BodyLink;

enum class BodyType {
  Dynamic,    // moved by gravity, contacts and velocity
  Kinematic,  // moved only by code (its velocity, or its object's placement); pushes dynamic bodies
  Static,     // does not move
};

// Makes its object a physics body; the object's colliders are its shapes. The body is made
// when the component is first enabled, at its object's world placement. Before each step it
// takes the object's placement if code moved the object; after each step a moving body's
// position and rotation go back to the object. Disabling the component or its object takes
// the body out of the simulation and re-enabling brings it back as it was (velocity kept);
// destroying it removes the body. Settings made before the body exists (in a template) are
// kept and applied when it is made. Kinematic and static bodies never touch each other.
class RigidBody : public Component {
 public:
  static constexpr float kDefaultAngularDamping = 0.05f;

  ~RigidBody() override;

  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  // true makes the body kinematic, false dynamic.
  void SetKinematic(bool kinematic);

  // A body that is not simulated takes no part in physics: it does not move and has no
  // contacts or trigger entries. Its object can still be moved by code.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  // kg. Follows the colliders' density and area unless set here; SetMass(0) returns to that.
  float Mass() const;
  void SetMass(float mass);

  // Metres per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);  // >= 0
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);  // >= 0

  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);

  // Continuous collision also against other moving bodies (it is always on against static
  // ones), for something small and fast.
  bool IsBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  // A body at rest falls asleep and costs nothing until something touches or moves it.
  bool IsAwake() const;
  void WakeUp();

  void DumpState(Json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void MakeBody();
  void ReleaseBody();
  void ApplyEnabled();
  void ApplyMass();  // after the shapes changed
  void Reject(const char* what) const;

  PhysicsWorld* world_ = nullptr;
  BodyLink* link_ = nullptr;  // owned by the world; set from the first OnEnable to OnDestroy

  BodyType type_ = BodyType::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1;
  float mass_ = 0;  // 0: from the colliders
  Vec2 velocity_;
  float angularVelocity_ = 0;
  float linearDamping_ = 0;
  float angularDamping_ = kDefaultAngularDamping;
  bool fixedRotation_ = false;
  bool bullet_ = false;
};

}  // namespace engine
