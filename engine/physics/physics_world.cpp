#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/placement.h"
#include "engine/physics/rigid_body.h"

namespace engine {

// How the world is tuned for what the game asks of it: piles of a few hundred circles in a
// box that rest without jitter, never tunnel through the walls and never escape.
//
// - Step: one fixed step of 1/60 s per call, never a variable one; a variable step makes the
//   solver's results depend on the frame rate and breaks replays.
// - Iterations: Box2D's recommended 8 velocity and 3 position iterations. Poured piles of
//   200 circles came to rest in 4 to 16 s after the last one with these; 10/4 and 8/8 were
//   not clearly faster (the small avalanches inside the pile decide) and cost more per
//   step. The pile's depth is what limits sleeping: an island sleeps only once its overlaps
//   are solved, and 3 position iterations do that for piles of 400.
// - Sleeping on (Box2D's 0.5 s below 1 cm/s and 2 degrees/s). A resting pile costs almost
//   nothing, and a sleeping body does not move at all, so a settled pile is perfectly still.
//   Anything that changes what a sleeper rests on wakes it: a body moved by code, a reshaped
//   collider (also a static one: see WakeAround), a new contact.
// - Continuous collision: on for every dynamic body against static ones (Box2D's time of
//   impact), which is what keeps fruits inside thin walls. Between dynamic bodies it is off:
//   a fruit falling the height of the box reaches about 15 m/s, 0.25 m per step, less than
//   the radius of the smallest fruit (0.275 m), so two fruits meet within a step instead of
//   passing through each other. RigidBody::SetBullet turns it on for a body much smaller
//   than that (a fruit shrunk to a tenth) when it matters.
// - Materials: bounciness 0 (a bouncing pile never sleeps; restitution below Box2D's 1 m/s
//   threshold is ignored anyway), friction 0.4 so that circles wedge into each other and
//   the pile stands instead of spreading flat.
// - Damping: a little angular damping (0.05) so that a circle rolling alone on a flat floor
//   comes to rest instead of rolling for ever; no linear damping, which would slow the fall.
// - Warm starting on (it is what makes stacks converge), sub-stepping off.
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool Finite(float v) {
  return std::isfinite(v);
}

// Wakes the dynamic bodies whose broad-phase boxes overlap a region.
class WakeQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    return true;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      recorder_(std::make_unique<ContactRecorder>()),
      world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))) {
  world_->SetContactListener(recorder_.get());
  world_->SetAllowSleeping(true);
  world_->SetWarmStarting(true);
  world_->SetContinuousPhysics(true);
  world_->SetSubStepping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene deletes its objects first, so links_ is normally empty by now. Whatever is
  // left goes with the Box2D world, without callbacks.
  world_->SetContactListener(nullptr);
  for (auto& link : links_) {
    for (Collider* collider : link->colliders) {
      collider->link_ = nullptr;
      collider->fixtures_.clear();
    }
    if (link->rigidBody) link->rigidBody->link_ = nullptr;
  }
  for (Collider* collider : colliders_)
    collider->world_ = nullptr;
}

Vec2 PhysicsWorld::Gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!Finite(gravity.x) || !Finite(gravity.y)) {
    Log::Error("PhysicsWorld: gravity must be finite");
    return;
  }
  world_->SetGravity({gravity.x, gravity.y});
  for (auto& link : links_) {
    if (link->body->GetType() == b2_dynamicBody) link->body->SetAwake(true);
  }
}

int PhysicsWorld::BodyCount() const {
  return world_->GetBodyCount();
}

BodyLink& PhysicsWorld::CreateLink(SceneObject& object, RigidBody* rigidBody, b2BodyDef def) {
  auto link = std::make_unique<BodyLink>();
  link->object = &object;
  link->rigidBody = rigidBody;
  link->serial = NextSerial();
  Vec3 p = object.Position();
  float rotation = object.Rotation();
  link->objectPosition = {p.x, p.y};
  link->objectRotation = rotation;
  if (Finite(p.x) && Finite(p.y) && Finite(rotation)) {
    def.position.Set(p.x, p.y);
    def.angle = rotation * kDegToRad;
  } else {
    Log::Error("PhysicsWorld: " + object.Name() + " has no finite placement; its body starts at 0");
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
  link->body = world_->CreateBody(&def);
  b2Vec2 at = link->body->GetPosition();
  link->bodyPosition = {at.x, at.y};
  link->bodyAngle = link->body->GetAngle();
  links_.push_back(std::move(link));
  return *links_.back();
}

void PhysicsWorld::DestroyLink(BodyLink& link) {
  // Fixtures go through their colliders first, so every contact ends while both are known.
  std::vector<Collider*> attached = link.colliders;
  for (Collider* collider : attached) {
    collider->DestroyFixtures();
    collider->link_ = nullptr;
    collider->bodyDirty_ = true;
  }
  world_->DestroyBody(link.body);
  if (!link.rigidBody) staticLinks_.erase(link.object);
  auto it =
      std::find_if(links_.begin(), links_.end(), [&](const auto& p) { return p.get() == &link; });
  if (it != links_.end()) links_.erase(it);
}

BodyLink& PhysicsWorld::LinkFor(SceneObject& object) {
  RigidBody* rigidBody = object.GetComponent<RigidBody>();
  if (rigidBody && rigidBody->link_) return *rigidBody->link_;
  auto found = staticLinks_.find(&object);
  if (found != staticLinks_.end()) return *found->second;
  b2BodyDef def;
  def.type = b2_staticBody;
  BodyLink& link = CreateLink(object, nullptr, def);
  staticLinks_[&object] = &link;
  return link;
}

void PhysicsWorld::ReleaseIfUnused(BodyLink& link) {
  if (!link.rigidBody && link.colliders.empty()) DestroyLink(link);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
    colliders_.push_back(&collider);
  }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it != colliders_.end()) colliders_.erase(it);
}

bool PhysicsWorld::FollowObject(BodyLink& link) {
  const Vec2 p = placement::Position(*link.object);
  const float rotation = placement::Rotation(*link.object);
  if (p.x == link.objectPosition.x && p.y == link.objectPosition.y &&
      rotation == link.objectRotation) [[likely]] {
    return false;
  }
  return MoveBody(link, p, rotation);
}

bool PhysicsWorld::MoveBody(BodyLink& link, Vec2 p, float rotation) {
  link.objectPosition = p;
  link.objectRotation = rotation;
  if (!Finite(p.x) || !Finite(p.y) || !Finite(rotation)) {
    Log::Error("PhysicsWorld: " + link.object->Name() +
               " was moved to a placement that is not finite; its body stays");
    return false;
  }
  link.body->SetTransform({p.x, p.y}, rotation * kDegToRad);
  b2Vec2 at = link.body->GetPosition();
  link.bodyPosition = {at.x, at.y};
  link.bodyAngle = link.body->GetAngle();
  return true;
}

void PhysicsWorld::WakeAround(BodyLink& link) {
  b2Body* body = link.body;
  if (!body->IsEnabled()) return;
  if (body->GetType() == b2_dynamicBody) {
    body->SetAwake(true);  // an awake dynamic body wakes what it touches by itself
    return;
  }
  if (body->GetType() == b2_kinematicBody) body->SetAwake(true);
  // A static or kinematic body moved or reshaped: wake what rested on it where it was and
  // what it reaches where it is now.
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    edge->other->SetAwake(true);
  }
  b2AABB box;
  bool any = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, body->GetTransform(), child);
      if (any) {
        box.Combine(part);
      } else {
        box = part;
        any = true;
      }
    }
  }
  if (!any) return;
  WakeQuery query;
  world_->QueryAABB(&query, box);
}

void PhysicsWorld::SyncBeforeStep() {
  // Every collider and body is checked, asleep or not (code may move or scale any object at
  // any time), so what costs is the check of those that did not change: kept inline.
  std::vector<BodyLink*> changed;
  for (Collider* collider : colliders_) {
    if (collider->UpToDate(placement::Scale(collider->Owner()))) continue;
    if (collider->Refresh() && collider->link_) changed.push_back(collider->link_);
  }
  for (auto& link : links_) {
    if (link->body->IsEnabled() && FollowObject(*link)) changed.push_back(link.get());
  }
  for (BodyLink* link : changed)
    WakeAround(*link);
}

void PhysicsWorld::SyncAfterStep() {
  for (auto& link : links_) {
    b2Body* body = link->body;
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    if (p.x == link->bodyPosition.x && p.y == link->bodyPosition.y && angle == link->bodyAngle) {
      continue;
    }
    link->bodyPosition = {p.x, p.y};
    link->bodyAngle = angle;
    SceneObject& object = *link->object;
    object.SetPosition({p.x, p.y, object.Position().z});
    object.SetRotation(angle / kDegToRad);
    Vec3 placed = object.Position();
    link->objectPosition = {placed.x, placed.y};
    link->objectRotation = object.Rotation();
  }
}

void PhysicsWorld::Dispatch() {
  for (ContactRecorder::Entry& entry : recorder_->TakeEntries()) {
    if (!entry.first || !entry.second) continue;
    if (entry.trigger) {
      ContactDispatch::DeliverTriggerEnter(entry.first->Owner(), *entry.second);
      if (!entry.first || !entry.second) continue;
      ContactDispatch::DeliverTriggerEnter(entry.second->Owner(), *entry.first);
      continue;
    }
    Contact toFirst{&entry.second->Owner(), entry.secondBody.Get(), entry.second.Get(),
                    entry.point};
    ContactDispatch::DeliverContact(entry.first->Owner(), toFirst);
    if (!entry.first || !entry.second) continue;
    Contact toSecond{&entry.first->Owner(), entry.firstBody.Get(), entry.first.Get(), entry.point};
    ContactDispatch::DeliverContact(entry.second->Owner(), toSecond);
  }
}

void PhysicsWorld::Step(float dt) {
  if (busy_) {
    Log::Error("PhysicsWorld: Step called from a contact handler; ignored");
    return;
  }
  if (!(dt > 0) || !Finite(dt)) {
    Log::Error("PhysicsWorld: a step needs a duration greater than 0, got " + std::to_string(dt));
    return;
  }
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(busy_);
  SyncBeforeStep();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  ++steps_;
  SyncAfterStep();
  Dispatch();
}

}  // namespace engine
