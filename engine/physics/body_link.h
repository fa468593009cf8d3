#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// One Box2D body and the scene object whose placement it shares. Owned by the physics world;
// a RigidBody has its own, the colliders of an object without one share a static one.
// Internal to the physics module.
struct BodyLink {
  b2Body* body = nullptr;
  SceneObject* object = nullptr;
  RigidBody* rigidBody = nullptr;    // null for an object's shared static body
  uint64_t serial = 0;               // creation order: contacts are handed out in this order
  std::vector<Collider*> colliders;  // attached, in attach order
  // The placement last exchanged between object and body. A difference on the object's side
  // means code moved the object; one on the body's side means the step moved the body.
  Vec2 objectPosition;
  float objectRotation = 0;  // degrees
  Vec2 bodyPosition;
  float bodyAngle = 0;  // radians
};

}  // namespace engine
