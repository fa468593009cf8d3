/*
 * Keeps a body's settings in plain fields and copies them to a Box2D body while link_ is set, so
 * the setters also work before the body exists. OnEnable makes the body once and later only
 * switches it on again; OnDisable switches it off, and OnDestroy or the destructor releases it.
 * While there is a body, its velocities are the true ones; velocity_ and angularVelocity_ are
 * refreshed from it on release.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

const char* TypeText(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return "kinematic";
    case BodyType::Static:
      return "static";
    case BodyType::Dynamic:
      break;
  }
  return "dynamic";
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

RigidBody::~RigidBody() {
  ReleaseBody();
}

void RigidBody::Reject(const char* what) const {
  Log::Error(TypeName() + " on " + Owner().Name() + ": " + what);
}

void RigidBody::SetType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!link_) return;
  link_->body->SetType(ToBox2D(type));
  // Box2D recomputes the mass from the shapes when the type changes, so a mass set by code has to
  // be put back.
  ApplyMass();
}

void RigidBody::SetKinematic(bool kinematic) {
  SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void RigidBody::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (link_) ApplyEnabled();
}

void RigidBody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return Reject("gravity scale must be finite");
  gravityScale_ = scale;
  if (link_) link_->body->SetGravityScale(scale);
}

// With a body this is Box2D's own figure, which is 0 for kinematic and static bodies even when
// mass_ is set. Without one, 0 means that the colliders will decide.
float RigidBody::Mass() const {
  if (link_) return link_->body->GetMass();
  return mass_;
}

void RigidBody::SetMass(float mass) {
  // The negated comparison refuses NaN too.
  if (!(mass >= 0) || !std::isfinite(mass)) return Reject("mass must be a number >= 0");
  mass_ = mass;
  if (link_) {
    // ApplyMass returns at once for 0, so this reset is what brings back the mass of the shapes.
    link_->body->ResetMassData();
    ApplyMass();
  }
}

void RigidBody::ApplyMass() {
  if (!link_ || mass_ <= 0) return;
  b2Body* body = link_->body;
  // Box2D gives only dynamic bodies a mass; mass_ stays stored and is applied again if SetType
  // makes the body dynamic.
  if (body->GetType() != b2_dynamicBody) return;
  b2MassData data;
  body->GetMassData(&data);
  // The shapes' inertia scaled to the set mass keeps their rotation behaviour.
  if (data.mass > 0) {
    // With shapes of 2 kg, inertia 0.5 and mass_ 6, the inertia becomes 0.5 * 6 / 2 = 1.5.
    data.I *= mass_ / data.mass;
  } else {
    // Without mass from the shapes there is no ratio to scale by; it would divide by zero.
    data.I = 0;
    data.center.SetZero();
  }
  data.mass = mass_;
  body->SetMassData(&data);
}

Vec2 RigidBody::Velocity() const {
  if (!link_) return velocity_;
  b2Vec2 v = link_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) return Reject("velocity must be finite");
  velocity_ = velocity;
  if (link_) link_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::AngularVelocity() const {
  if (!link_) return angularVelocity_;
  return link_->body->GetAngularVelocity() / kDegToRad;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return Reject("angular velocity must be finite");
  angularVelocity_ = degreesPerSecond;
  if (link_) link_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::SetLinearDamping(float damping) {
  if (!(damping >= 0) || !std::isfinite(damping)) return Reject("damping must be a number >= 0");
  linearDamping_ = damping;
  if (link_) link_->body->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
  if (!(damping >= 0) || !std::isfinite(damping)) return Reject("damping must be a number >= 0");
  angularDamping_ = damping;
  if (link_) link_->body->SetAngularDamping(damping);
}

void RigidBody::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!link_) return;
  link_->body->SetFixedRotation(fixed);
  // A change of this flag also makes Box2D recompute the mass from the shapes.
  ApplyMass();
}

void RigidBody::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (link_) link_->body->SetBullet(bullet);
}

bool RigidBody::IsAwake() const {
  return link_ && link_->body->IsAwake();
}

void RigidBody::WakeUp() {
  if (link_) link_->body->SetAwake(true);
}

void RigidBody::DumpState(Json& out) const {
  out["type"] = TypeText(type_);
  out["simulated"] = simulated_;
  Vec2 v = Velocity();
  out["velocity"] = Json::array({v.x, v.y});
}

void RigidBody::OnEnable() {
  if (!link_) MakeBody();
  ApplyEnabled();
}

void RigidBody::OnDisable() {
  // Relies on IsActiveAndEnabled() already being false here. The body is kept, and its velocity
  // with it.
  if (link_) ApplyEnabled();
}

void RigidBody::OnDestroy() {
  ReleaseBody();
}

void RigidBody::MakeBody() {
  world_ = &GetScene().Service<PhysicsWorld>();
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * kDegToRad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.enabled = false;  // ApplyEnabled decides
  link_ = &world_->CreateLink(Owner(), this, def);
  // Colliders already on a static body of their own move over to this one.
  for (const auto& c : Owner().Components()) {
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->bodyDirty_ = true;
  }
}

void RigidBody::ReleaseBody() {
  // OnDestroy and the destructor both come here; the second call finds no link and returns.
  if (!link_) return;
  b2Vec2 v = link_->body->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  angularVelocity_ = link_->body->GetAngularVelocity() / kDegToRad;
  BodyLink* link = link_;
  // Cleared first, so code reached from DestroyLink already sees this component without a body.
  link_ = nullptr;
  world_->DestroyLink(*link);
}

// Callers make sure link_ is set. A new body starts disabled, so its first switch-on gets past the
// comparison below and takes the object's placement.
void RigidBody::ApplyEnabled() {
  bool on = simulated_ && IsActiveAndEnabled();
  b2Body* body = link_->body;
  if (on == body->IsEnabled()) return;
  if (on) world_->FollowObject(*link_);  // placement first, so contacts are found where it is
  body->SetEnabled(on);
}

}  // namespace engine
