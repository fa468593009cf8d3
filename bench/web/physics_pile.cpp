// The game's physics alone, for the side-by-side page (physics.html): a box and a pile of
// circles that the page pours and steps, so that the same pile can be stepped in another
// engine in the same browser. Bodies as the game's fruits make them (FruitTuning).

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace engine;

struct Pile {
  Pile() {
    world.RegisterScene("Pile", [](Scene&) {});
    world.LoadScene("Pile");
    world.ApplyPendingLoad();
    scene = world.ActiveScene();
    physics = &scene->Service<PhysicsWorld>();
  }
  World world;
  Scene* scene = nullptr;
  PhysicsWorld* physics = nullptr;
  std::vector<RigidBody*> bodies;
};

std::unique_ptr<Pile> pile;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pile_reset(float gravityY) {
  pile.reset();
  pile = std::make_unique<Pile>();
  pile->physics->SetGravity({0, gravityY});
}

EMSCRIPTEN_KEEPALIVE void pile_add_wall(float x, float y, float width, float height) {
  SceneObject& o = pile->scene->CreateObject("Wall");
  o.SetPosition({x, y});
  o.AddComponent<BoxCollider>().SetSize({width, height});
}

EMSCRIPTEN_KEEPALIVE void pile_add_circle(float x, float y, float radius, float friction,
                                          float bounciness, float density, float linearDamping,
                                          float angularDamping) {
  SceneObject& o = pile->scene->CreateObject("Fruit" + std::to_string(pile->bodies.size()));
  o.SetPosition({x, y});
  RigidBody& body = o.AddComponent<RigidBody>();
  body.SetLinearDamping(linearDamping);
  body.SetAngularDamping(angularDamping);
  auto& circle = o.AddComponent<CircleCollider>();
  circle.SetRadius(radius);
  circle.SetFriction(friction);
  circle.SetBounciness(bounciness);
  circle.SetDensity(density);
  pile->bodies.push_back(&body);
}

EMSCRIPTEN_KEEPALIVE void pile_step(int steps) {
  for (int i = 0; i < steps; ++i)
    pile->physics->Step(Time::kFixedStep);
}

EMSCRIPTEN_KEEPALIVE void pile_wake_all() {
  for (RigidBody* body : pile->bodies)
    body->WakeUp();
}

EMSCRIPTEN_KEEPALIVE int pile_awake_count() {
  int awake = 0;
  for (const RigidBody* body : pile->bodies)
    awake += body->IsAwake() ? 1 : 0;
  return awake;
}

EMSCRIPTEN_KEEPALIVE int pile_body_count() {
  return static_cast<int>(pile->bodies.size());
}

}  // extern "C"
