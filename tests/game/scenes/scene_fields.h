#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template_shelf.h"
#include "engine/core/world.h"

namespace scenes_test {

// Calls see with every component of scene and its object, in hierarchy order.
inline void ForEachComponent(
    const engine::Scene& scene,
    const std::function<void(const engine::Component&, const engine::SceneObject&)>& see) {
  scene.ForEachObject([&](engine::SceneObject& object) {
    for (const auto& component : object.Components())
      see(*component, object);
  });
}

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
  ForEachComponent(scene,
                   [&](const engine::Component& component, const engine::SceneObject& object) {
                     for (engine::ReferenceView& view : component.ReferenceFields())
                       fields.push_back({component.TypeName(), object.Path(), std::move(view)});
                   });
  return fields;
}

// One behaviour a component of a scene reaches without a field, as its kUses declares it.
struct SceneUse {
  std::string behaviour;  // the component's type name
  std::string owner;      // the path of its object
  engine::Use use;
};

// Every declared use of every component of scene, in hierarchy order and each list's order.
inline std::vector<SceneUse> SceneUses(const engine::Scene& scene) {
  std::vector<SceneUse> uses;
  ForEachComponent(scene,
                   [&](const engine::Component& component, const engine::SceneObject& object) {
                     for (const engine::Use& use : component.Uses())
                       uses.push_back({component.TypeName(), object.Path(), use});
                   });
  return uses;
}

// The path of the first object of scene that holds a component of each type name.
inline std::map<std::string, std::string, std::less<>> Holders(const engine::Scene& scene) {
  std::map<std::string, std::string, std::less<>> holders;
  ForEachComponent(scene,
                   [&](const engine::Component& component, const engine::SceneObject& object) {
                     holders.emplace(component.TypeName(), object.Path());
                   });
  return holders;
}

// Calls see with a scene of its own that holds each template on scene's shelf once, as it is
// made (a dressed entry is the same template in a look), built inert; nothing when the scene
// has no shelf.
inline void SeeShelf(const engine::Scene& scene,
                     const std::function<void(const engine::Scene& previews)>& see) {
  const engine::TemplateShelf* shelf = scene.FindService<engine::TemplateShelf>();
  if (!shelf) return;
  engine::Scene previews(scene.GetWorld(), scene.Name() + " templates");
  previews.BuildInert([&](engine::Scene& inert) {
    for (const engine::TemplateShelf::Entry& entry : shelf->All()) {
      if (!entry.dressing) inert.Instantiate(*entry.templ, engine::Vec3{});
    }
  });
  see(previews);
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
