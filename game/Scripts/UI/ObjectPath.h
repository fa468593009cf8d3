#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

// How a dump shows a behaviour's reference field: the path of the object it points at, or
// null when it is unset or gone.
inline engine::Json ObjectPath(const engine::SceneObject* object) {
  return object ? engine::Json(object->Path()) : engine::Json(nullptr);
}
template <class T>
engine::Json ObjectPath(const engine::Ref<T>& ref) {
  if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
    return ObjectPath(ref.Get());
  } else {
    return ref ? ObjectPath(&ref->Owner()) : engine::Json(nullptr);
  }
}
