#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace scenes_test {

// One reference field of one component of a scene, as its table declares it.
struct SceneField {
  std::string behaviour;  // the component's type name, as the dump names it
  std::string owner;      // the path of its object
  engine::ReferenceView view;
};

// Every declared reference field of every component of scene, in hierarchy order and each
// component's table order.
inline std::vector<SceneField> SceneFields(const engine::Scene& scene) {
  std::vector<SceneField> fields;
  scene.ForEachObject([&](engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
      for (engine::ReferenceView& view : component->ReferenceFields())
        fields.push_back({component->TypeName(), object.Path(), std::move(view)});
    }
  });
  return fields;
}

// The paths (or template names) a field's value names, unset entries as null: one for a single
// reference, every entry of a list, every panel and close control of a back-key list.
inline std::vector<engine::Json> NamedEntries(const engine::ReferenceView& view) {
  if (!view.value.is_array()) return {view.value};
  std::vector<engine::Json> entries;
  for (const engine::Json& entry : view.value) {
    if (view.kind == engine::ReferenceKind::Layers) {
      entries.push_back(entry.at("panel"));
      if (!entry.at("close").is_null()) entries.push_back(entry.at("close"));
    } else {
      entries.push_back(entry);
    }
  }
  return entries;
}

// Whether the field names templates rather than objects of the scene.
inline bool NamesTemplates(const engine::ReferenceView& view) {
  return view.kind == engine::ReferenceKind::Template ||
         view.kind == engine::ReferenceKind::Templates;
}

}  // namespace scenes_test
