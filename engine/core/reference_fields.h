#pragma once

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/member_of.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"

// A behaviour's reference fields, declared once beside its fields: the scene wiring, the state
// dump, the wiring test and the scene documentation all walk the same list.
//
//   class UIManager : ... {
//     engine::Ref<engine::Text> ScoreText;
//     static const engine::ReferenceField<UIManager> kReferences[];
//   };
//   inline const engine::ReferenceField<UIManager> UIManager::kReferences[] = {
//       engine::Reference<&UIManager::ScoreText>("ScoreText"),
//       engine::Reference<&UIManager::Hint>("Hint", engine::ReferenceNeed::Optional),
//   };
//   // the scene's builders, where they make the objects, then once per behaviour:
//   targets.Add("UIManager.ScoreText", scoreLabel);
//   targets.Wire(ui, "UIManager", UIManager::kReferences);
//
// The definition after the class sits in the class's scope, so private fields may be listed.
namespace engine {

// What a reference field holds, as the documentation names it.
enum class ReferenceKind {
  Object,     // Ref<SceneObject>: an object
  Component,  // Ref<T>: a component, reached through its object
  Template,   // const Template*: a template, by name
  Templates,  // a list of templates, in order, by name
  List,       // a list of objects or components, in order, by path
  Layers,     // a back-key list of panels (PanelLayers)
};

const char* ReferenceKindName(ReferenceKind kind);

// Who sets a reference field, and whether a built scene must have set it.
enum class ReferenceNeed {
  Required,  // the scene's builder sets it
  Optional,  // the builder may leave it unset
  RunTime,   // the behaviour sets it while it runs (what hangs from the dropper now); never wired
};

const char* ReferenceNeedName(ReferenceNeed need);

// The dumped form of a reference: the path of the object pointed at (a component's own
// object), a template's name, or null when unset or gone.
inline Json ReferenceJson(const SceneObject* object) {
  return object ? Json(object->Path()) : Json(nullptr);
}
inline Json ReferenceJson(const Template* templ) {
  return templ ? Json(templ->name) : Json(nullptr);
}
template <class T>
Json ReferenceJson(const Ref<T>& ref) {
  if constexpr (std::is_base_of_v<SceneObject, T>) {
    return ReferenceJson(ref.Get());
  } else {
    return ref ? ReferenceJson(&ref->Owner()) : Json(nullptr);
  }
}
template <class T>
Json ReferenceJson(const std::vector<T>& list) {
  Json out = Json::array();
  for (const T& entry : list)
    out.push_back(ReferenceJson(entry));
  return out;
}

namespace reference_fields_detail {

template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
  using Entry = T;
};

template <class Value>
constexpr ReferenceKind KindOf() {
  if constexpr (IsRef<Value>::value) {
    return std::is_same_v<typename IsRef<Value>::Target, SceneObject> ? ReferenceKind::Object
                                                                      : ReferenceKind::Component;
  } else if constexpr (std::is_pointer_v<Value>) {
    static_assert(std::is_base_of_v<Template, std::remove_cv_t<std::remove_pointer_t<Value>>>,
                  "a plain pointer field must point at a template");
    return ReferenceKind::Template;
  } else if constexpr (IsList<Value>::value) {
    return std::is_pointer_v<typename IsList<Value>::Entry> ? ReferenceKind::Templates
                                                            : ReferenceKind::List;
  } else {
    return ReferenceKind::Layers;
  }
}

}  // namespace reference_fields_detail

template <class Behaviour>
struct ReferenceField {
  std::string_view name;
  ReferenceKind kind;
  Json (*dump)(const Behaviour& behaviour);
  // Points the field at object (for a component field, at its component of the field's
  // type); false when the object has no such component. Null for fields that are not wired
  // from a scene object (templates, lists, layers, fields set at run time).
  bool (*wire)(Behaviour& behaviour, SceneObject& object) = nullptr;
  ReferenceNeed need = ReferenceNeed::Required;
};

// The row of one field; its kind follows from the member's type.
template <auto Member>
constexpr auto Reference(std::string_view name, ReferenceNeed need = ReferenceNeed::Required) {
  using Info = MemberOf<decltype(Member)>;
  using Behaviour = typename Info::Owner;
  using Value = typename Info::Type;
  constexpr ReferenceKind kind = reference_fields_detail::KindOf<Value>();
  ReferenceField<Behaviour> field{
      name, kind, [](const Behaviour& behaviour) { return ReferenceJson(behaviour.*Member); }};
  field.need = need;
  if (need == ReferenceNeed::RunTime) return field;
  if constexpr (kind == ReferenceKind::Object) {
    field.wire = [](Behaviour& behaviour, SceneObject& object) {
      behaviour.*Member = object;
      return true;
    };
  } else if constexpr (kind == ReferenceKind::Component) {
    field.wire = [](Behaviour& behaviour, SceneObject& object) {
      using Target = typename reference_fields_detail::IsRef<Value>::Target;
      Target* component = object.GetComponent<Target>();
      behaviour.*Member = component;
      return component != nullptr;
    };
  }
  return field;
}

// The field list of Behaviour, as a parameter: Behaviour is taken from the behaviour argument,
// so that a behaviour's own table (an array) is passed as it stands.
template <class Behaviour>
using ReferenceList = std::type_identity_t<std::span<const ReferenceField<Behaviour>>>;

// Writes every field of the list into out under its name, in list order.
template <class Behaviour>
void DumpReferences(const Behaviour& behaviour, ReferenceList<Behaviour> fields, Json& out) {
  for (const ReferenceField<Behaviour>& field : fields)
    out[std::string(field.name)] = field.dump(behaviour);
}

// One field of a behaviour as seen from outside its type: for the wiring test and the docs.
struct ReferenceView {
  std::string_view name;
  ReferenceKind kind;
  Json value;  // as dumped
  ReferenceNeed need = ReferenceNeed::Required;
};

template <class Behaviour>
std::vector<ReferenceView> ViewReferences(const Behaviour& behaviour,
                                          ReferenceList<Behaviour> fields) {
  std::vector<ReferenceView> views;
  for (const ReferenceField<Behaviour>& field : fields)
    views.push_back({field.name, field.kind, field.dump(behaviour), field.need});
  return views;
}

// A behaviour another one reaches without a field: a single-instance manager through its
// Instance, or the event hub through its current. Nothing points at it, so the behaviour that
// reaches it says so beside its reference fields, and the wiring test holds every built scene
// (and the templates on its shelf) to the list; the dump test and docs/scenes.md read it too.
//
//   static constexpr engine::Use kUses[] = {{"AudioManager"},
//                                           {"ToastManager", engine::ReferenceNeed::Optional}};
//   std::span<const engine::Use> Uses() const override { return kUses; }
struct Use {
  std::string_view behaviour;  // its type name, as the dump shows it
  // Required: the scene must hold one; Optional: the behaviour does without (it asks first).
  ReferenceNeed need = ReferenceNeed::Required;
};

// The objects a scene's builders hand to its behaviours, each under the name of the field
// that points at it, "Behaviour.field" (one object may fill several fields). A scene keeps
// its builders' list as a service (scene.Service<ReferenceTargets>()), so that a test can ask
// after the build what was handed over; a builder of one part may keep a list of its own.
class ReferenceTargets : public SceneService {
 public:
  ReferenceTargets() = default;
  explicit ReferenceTargets(Scene& /*scene*/) {}

  void Add(std::string_view field, SceneObject& object);
  void Add(std::string_view field, const Component& component) { Add(field, component.Owner()); }
  // One object for several fields ("GameManager.levelUpMenu", "UIManager.LevelUpMenu").
  void Add(std::initializer_list<std::string_view> fields, SceneObject& object);
  void Add(std::initializer_list<std::string_view> fields, const Component& component) {
    Add(fields, component.Owner());
  }

  // The object added under field, or nullptr (none added, or destroyed since).
  SceneObject* Find(std::string_view field) const;
  // Every name added, in name order.
  std::vector<std::string> Names() const;
  // Names added that no Wire call has used: a misspelt name shows up here.
  std::vector<std::string> Unused() const;
  // Logs one error line for each of them; a builder calls it once it has wired its behaviours.
  void ReportUnused() const;

  // Points every wireable field of behaviour whose "Behaviour.field" was added at its object;
  // fields not added keep their values (a test's small scene fills what it has). An object
  // without the component a field wants is logged as an error and leaves the field unset.
  // A behaviour of a derived type (a test's spy) names its base: Wire<UIManager>(spy, ...).
  template <class Behaviour>
  void Wire(Behaviour& behaviour, std::string_view behaviourName, ReferenceList<Behaviour> fields) {
    for (const ReferenceField<Behaviour>& field : fields) {
      if (!field.wire) continue;
      SceneObject* object = Use(behaviourName, field.name);
      if (object && !field.wire(behaviour, *object))
        ReportMissingComponent(behaviourName, field.name, *object);
    }
  }

 private:
  SceneObject* Use(std::string_view behaviourName, std::string_view field);
  static void ReportMissingComponent(std::string_view behaviourName, std::string_view field,
                                     const SceneObject& object);

  struct Target {
    Ref<SceneObject> object;
    bool used = false;
  };
  std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace engine
