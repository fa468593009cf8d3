#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine::test {

// A loaded empty scene and frames stepped by hand in the frame loop's order, one fixed
// physics step per frame.
class PhysicsScene {
 public:
  PhysicsScene() {
    world_.RegisterScene("Test", [](Scene&) {});
    world_.LoadScene("Test");
    world_.ApplyPendingLoad();
    scene_ = world_.ActiveScene();
  }

  World& GetWorld() { return world_; }
  Scene& GetScene() { return *scene_; }
  PhysicsWorld& Physics() { return scene_->Service<PhysicsWorld>(); }

  void Frame() {
    world_.GetTime().BeginFrame(Time::kFixedStep);
    scene_->StartPending();
    Physics().Step(Time::kFixedStep);
    scene_->CallFrame();
    scene_->AdvanceTimers();
    scene_->FlushDestroyed();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      Frame();
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // Physics steps alone, for long runs in which no component does anything per frame.
  void PhysicsSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      world_.GetTime().BeginFrame(Time::kFixedStep);
      Physics().Step(Time::kFixedStep);
    }
  }
  long FrameNumber() const { return world_.GetTime().Frame(); }

  SceneObject& Object(const std::string& name, Vec2 position) {
    SceneObject& o = scene_->CreateObject(name);
    o.SetPosition(position);
    return o;
  }

  // A circle with a body of the given type.
  SceneObject& Ball(const std::string& name, Vec2 position, float radius = 0.5f,
                    BodyType type = BodyType::Dynamic) {
    SceneObject& o = Object(name, position);
    o.AddComponent<RigidBody>().SetType(type);
    o.AddComponent<CircleCollider>().SetRadius(radius);
    return o;
  }

  // A static box with its top at y = top, no RigidBody.
  SceneObject& Floor(float top = 0, float width = 20, const std::string& name = "Floor") {
    SceneObject& o = Object(name, {0, top - 0.5f});
    o.AddComponent<BoxCollider>().SetSize({width, 1});
    return o;
  }

  // An open box of static walls as children of one root: inner floor at y = 0, inner walls
  // at x = ±halfWidth, wall height `height`.
  SceneObject& Box(float halfWidth, float height, float thickness = 0.5f) {
    SceneObject& box = Object("Box", {0, 0});
    auto wall = [&](const char* name, Vec2 at, Vec2 size) {
      SceneObject& w = scene_->CreateObject(name, &box);
      w.SetLocalPosition(at);
      w.AddComponent<BoxCollider>().SetSize(size);
    };
    wall("Bottom", {0, -thickness / 2}, {2 * halfWidth + 2 * thickness, thickness});
    wall("Left", {-halfWidth - thickness / 2, height / 2}, {thickness, height});
    wall("Right", {halfWidth + thickness / 2, height / 2}, {thickness, height});
    return box;
  }

 private:
  World world_;
  Scene* scene_ = nullptr;
};

// Writes down every contact and trigger entry its object receives.
class ContactLog : public Component {
 public:
  struct Event {
    long frame;
    bool trigger;
    std::string other;
    bool otherHasBody;
    Vec2 point;
  };

  std::vector<Event> events;

  int Count(bool trigger) const {  // solid contacts or trigger entries
    int n = 0;
    for (const Event& e : events)
      n += e.trigger == trigger;
    return n;
  }
  int Contacts() const { return Count(false); }
  int Triggers() const { return Count(true); }

 protected:
  void OnContact(const Contact& contact) override {
    events.push_back(
        {Frame(), false, contact.otherObject->Name(), contact.otherBody != nullptr, contact.point});
  }
  void OnTriggerEnter(Collider& other) override {
    events.push_back(
        {Frame(), true, other.Owner().Name(), other.AttachedRigidBody() != nullptr, {}});
  }

 private:
  long Frame() const { return GetWorld().GetTime().Frame(); }
};

// Writes "receiver<-other" (contacts) or "receiver<~other" (trigger entries) to a list shared by
// several objects, to see the order of one dispatch.
class Journal : public Component {
 public:
  explicit Journal(std::vector<std::string>* lines) : lines_(lines) {}

 protected:
  void OnContact(const Contact& contact) override {
    lines_->push_back(Owner().Name() + "<-" + contact.otherObject->Name());
  }
  void OnTriggerEnter(Collider& other) override {
    lines_->push_back(Owner().Name() + "<~" + other.Owner().Name());
  }

 private:
  std::vector<std::string>* lines_;
};

// Runs a function on every solid contact.
class OnContactDo : public Component {
 public:
  explicit OnContactDo(std::function<void(OnContactDo&, const Contact&)> action)
      : action_(std::move(action)) {}

 protected:
  void OnContact(const Contact& contact) override { action_(*this, contact); }

 private:
  std::function<void(OnContactDo&, const Contact&)> action_;
};

}  // namespace engine::test
