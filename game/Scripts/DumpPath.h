#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/panel_layers.h"

// How the state dump shows a behaviour's reference field: the path of the object it points
// at (a control's or a label's own object), or null when it is unset or gone.
inline engine::Json DumpPath(const engine::SceneObject* object) {
  return object ? engine::Json(object->Path()) : engine::Json(nullptr);
}

template <class T>
engine::Json DumpPath(const engine::Ref<T>& ref) {
  if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
    return DumpPath(ref.Get());
  } else {
    return ref ? DumpPath(&ref->Owner()) : engine::Json(nullptr);
  }
}

// A template field dumps as the template's name.
inline engine::Json DumpPath(const engine::Template* templ) {
  return templ ? engine::Json(templ->name) : engine::Json(nullptr);
}

// A list of references or templates dumps as a list, in order, each as above.
template <class List>
engine::Json DumpPaths(const List& list) {
  engine::Json out = engine::Json::array();
  for (const auto& entry : list)
    out.push_back(DumpPath(entry));
  return out;
}

// A back-key list dumps as its layers, topmost first: {"panel": path, "close": path or null}.
inline engine::Json DumpPath(const engine::PanelLayers& layers) {
  engine::Json out = engine::Json::array();
  for (const engine::PanelLayer& layer : layers.Layers())
    out.push_back({{"panel", DumpPath(layer.panel)}, {"close", DumpPath(layer.close)}});
  return out;
}
