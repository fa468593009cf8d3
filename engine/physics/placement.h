#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

// An object's world placement in the plane, as the physics reads it. Every body and collider is
// checked against its object every step, asleep or not, so a root's placement, which is its local
// one, is read inline instead of composing parents. Internal to the physics module.
namespace engine::placement {

inline Vec2 Position(const SceneObject& object) {
  return (object.Parent() ? object.Position() : object.LocalPosition()).XY();
}

inline float Rotation(const SceneObject& object) {  // degrees
  return object.Parent() ? object.Rotation() : object.LocalRotation();
}

inline Vec2 Scale(const SceneObject& object) {
  return (object.Parent() ? object.WorldScale() : object.LocalScale()).XY();
}

}  // namespace engine::placement
