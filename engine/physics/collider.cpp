/*
 * Keeps a collider's settings apart from the Box2D fixtures made from them. The setters check a
 * value, store it and raise a dirty flag; before a step, PhysicsWorld calls Refresh on colliders
 * that are out of date, which finds the body and rebuilds the shapes or just updates the material.
 * Disabling acts at once instead: Detach removes the fixtures and may release the body. link_ and
 * the link's own list of colliders must agree throughout.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body_link.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/placement.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_list.h"

namespace engine {

Collider::~Collider() {
  // Normally detached in OnDisable; this covers a collider deleted without its hooks.
  if (link_) Detach();
}

void Collider::RejectSetting(const std::string& what) const {
  Log::Error(TypeName() + " on " + Owner().Name() + ": " + what);
}

// SameKinds sees a changed flag, so the next BuildFixtures makes new fixtures instead of reshaping
// the old ones.
void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapesDirty_ = true;  // a fixture's sensor flag is fixed at creation (and keys its contacts)
}

void Collider::SetFriction(float friction) {
  // Negated so that NaN, for which >= is false, is rejected too.
  if (!(friction >= 0) || !std::isfinite(friction)) {
    RejectSetting("friction must be a number >= 0");
    return;
  }
  friction_ = friction;
  materialDirty_ = true;
}

void Collider::SetBounciness(float bounciness) {
  if (!(bounciness >= 0) || !std::isfinite(bounciness)) {
    RejectSetting("bounciness must be a number >= 0");
    return;
  }
  bounciness_ = bounciness;
  materialDirty_ = true;
}

void Collider::SetDensity(float density) {
  if (!(density >= 0) || !std::isfinite(density)) {
    RejectSetting("density must be a number >= 0");
    return;
  }
  density_ = density;
  materialDirty_ = true;
}

void Collider::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    RejectSetting("offset must be finite");
    return;
  }
  offset_ = offset;
  shapesDirty_ = true;
}

RigidBody* Collider::AttachedRigidBody() const {
  return Owner().GetComponent<RigidBody>();
}

void Collider::DumpState(Json& out) const {
  out["isTrigger"] = isTrigger_;
}

void Collider::OnEnable() {
  world_ = &GetScene().Service<PhysicsWorld>();
  // Given once and kept when enabled again, so the order of two overlapping triggers stays the
  // same; 0 means not given yet.
  if (serial_ == 0) serial_ = world_->NextSerial();
  world_->AddCollider(*this);
  bodyDirty_ = true;
}

void Collider::OnDisable() {
  Detach();
  if (world_) world_->RemoveCollider(*this);
}

void Collider::DestroyFixtures() {
  if (!link_) return;
  // Ending a touching contact makes Box2D call EndContact, which reads this collider and its link
  // through the user data, so both must still exist here.
  for (b2Fixture* fixture : fixtures_)
    link_->body->DestroyFixture(fixture);
  fixtures_.clear();
}

void Collider::Detach() {
  if (!link_) return;
  DestroyFixtures();
  BodyLink* old = link_;
  // Cleared before ReleaseIfUnused, which destroys a static link when its last collider leaves;
  // old must not be used after that.
  link_ = nullptr;
  old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), this));
  bodyDirty_ = true;
  if (old->rigidBody) {
    old->rigidBody->ApplyMass();
  } else if (world_) {
    world_->ReleaseIfUnused(*old);
  }
}

bool Collider::Refresh() {
  bool changed = false;
  if (bodyDirty_) {
    bodyDirty_ = false;
    BodyLink& target = world_->LinkFor(Owner());
    if (&target != link_) {
      Detach();
      // Detach has raised the flag again; left up, it would make UpToDate fail and repeat the
      // lookup at the next step.
      bodyDirty_ = false;
      link_ = &target;
      target.colliders.push_back(this);
      shapesDirty_ = true;
    }
  }
  const Vec2 scale = placement::Scale(Owner());
  if (shapesDirty_ || !(scale == builtScale_)) {
    BuildFixtures(scale);
    changed = true;
  } else if (materialDirty_) {
    ApplyMaterial();
  }
  // A change of material alone gives false, so SyncBeforeStep does not wake the surroundings for
  // it.
  return changed;
}

namespace {

bool SameKinds(const std::vector<b2Fixture*>& fixtures, const ShapeList& list, bool sensor) {
  // An edge line going from 2 segments to 3 differs in size, so its fixtures are made anew.
  if (fixtures.empty() || fixtures.size() != list.shapes.size()) return false;
  for (size_t i = 0; i < fixtures.size(); ++i) {
    if (fixtures[i]->GetType() != list.shapes[i]->GetType()) return false;
    if (fixtures[i]->IsSensor() != sensor) return false;
  }
  return true;
}

// Overwrites a fixture's shape with one of the same kind.
void CopyShape(b2Shape& to, const b2Shape& from) {
  switch (from.GetType()) {
    case b2Shape::e_circle:
      static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
      break;
    case b2Shape::e_polygon:
      static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
      break;
    case b2Shape::e_edge:
      static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
      break;
    default:
      break;
  }
}

}  // namespace

void Collider::BuildFixtures(Vec2 scale) {
  builtScale_ = scale;
  shapesDirty_ = false;
  materialDirty_ = false;
  ShapeList list;
  BuildShapes(scale, list);
  b2Body* body = link_->body;

  if (SameKinds(fixtures_, list, isTrigger_)) {
    // Reshaped in place: the contacts it has stay, so a resting or overlapping pair does not
    // separate and enter again just because a scale changed.
    for (size_t i = 0; i < fixtures_.size(); ++i)
      CopyShape(*fixtures_[i]->GetShape(), *list.shapes[i]);
    // Needed even when no material setting changed: it also recomputes the mass, which depends on
    // the new size.
    ApplyMaterial();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refits the broad-phase boxes
    return;
  }

  DestroyFixtures();
  for (const auto& shape : list.shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body->CreateFixture(&def));
  }
  body->ResetMassData();
  // Comes after ResetMassData, which overwrites the body's mass with the one from its fixtures.
  if (link_->rigidBody) link_->rigidBody->ApplyMass();
}

void Collider::ApplyMaterial() {
  materialDirty_ = false;
  if (!link_ || fixtures_.empty()) return;
  for (b2Fixture* fixture : fixtures_) {
    fixture->SetDensity(density_);
    fixture->SetFriction(friction_);
    fixture->SetRestitution(bounciness_);
  }
  // Box2D mixes friction and restitution when a contact is created and keeps the result, so
  // existing contacts must be told to mix again.
  for (b2ContactEdge* edge = link_->body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    auto ours = [&](b2Fixture* f) {
      return std::find(fixtures_.begin(), fixtures_.end(), f) != fixtures_.end();
    };
    if (!ours(contact->GetFixtureA()) && !ours(contact->GetFixtureB())) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
  // SetDensity alone leaves the body's mass as it was.
  link_->body->ResetMassData();
  if (link_->rigidBody) link_->rigidBody->ApplyMass();
}

}  // namespace engine
