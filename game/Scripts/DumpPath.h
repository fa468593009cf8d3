#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

// How a behaviour's reference fields appear in the state dump: the path of the object, or
// null when unset.
inline engine::Json DumpPath(const engine::SceneObject* object) {
  return object ? engine::Json(object->Path()) : engine::Json(nullptr);
}

// A reference to a component (a button, a label, an image) dumps as the path of its object.
template <class Control>
engine::Json DumpOwnerPath(const Control& control) {
  return DumpPath(control ? &control->Owner() : nullptr);
}
