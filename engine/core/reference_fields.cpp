/*
 * Maps field names to target objects and marks an entry used once Use looks it up, so that entries
 * matching no field can be reported. The order matters: Add fills the map, Use runs for the
 * fields, and only then do Unused and ReportUnused give a meaningful answer. Find reads an entry
 * without marking it.
 */
#include "engine/core/reference_fields.h"

#include "engine/core/log.h"

namespace engine {

const char* ReferenceKindName(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Object:
      return "object";
    case ReferenceKind::Component:
      return "component";
    case ReferenceKind::Template:
      return "template";
    case ReferenceKind::Templates:
      return "templates";
    case ReferenceKind::List:
      return "list";
    case ReferenceKind::Layers:
      return "layers";
  }
  // For a value that no case names. Without a default label, compilers can warn when an enumerator
  // is not handled.
  return "?";
}

const char* ReferenceNeedName(ReferenceNeed need) {
  switch (need) {
    case ReferenceNeed::Required:
      return "required";
    case ReferenceNeed::Optional:
      return "optional";
    case ReferenceNeed::RunTime:
      return "run time";
  }
  return "?";
}

void ReferenceTargets::Add(std::string_view field, SceneObject& object) {
  // Adding a name again replaces its object and clears the used mark.
  targets_[std::string(field)] = {object, false};
}

void ReferenceTargets::Add(std::initializer_list<std::string_view> fields, SceneObject& object) {
  for (std::string_view field : fields)
    Add(field, object);
}

SceneObject* ReferenceTargets::Find(std::string_view field) const {
  auto found = targets_.find(field);
  // Null means either an unknown name or an object that has since been destroyed.
  return found == targets_.end() ? nullptr : found->second.object.Get();
}

std::vector<std::string> ReferenceTargets::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : targets_)
    names.push_back(entry.first);
  return names;
}

std::vector<std::string> ReferenceTargets::Unused() const {
  std::vector<std::string> names;
  for (const auto& [name, target] : targets_) {
    if (!target.used) names.push_back(name);
  }
  return names;
}

void ReferenceTargets::ReportUnused() const {
  for (const auto& [name, target] : targets_) {
    if (!target.used) Log::Error(name + ": " + target.object->Path() + " fills no reference field");
  }
}

SceneObject* ReferenceTargets::Use(std::string_view behaviourName, std::string_view field) {
  std::string name;
  // Behaviour "Door" with field "target" looks up "Door.target", so Add must have been given the
  // name in that joined form.
  name.append(behaviourName).append(".").append(field);
  auto found = targets_.find(name);
  if (found == targets_.end()) return nullptr;
  // Marked even if the object is gone: the name did match a field, although the caller gets null.
  found->second.used = true;
  return found->second.object.Get();
}

void ReferenceTargets::ReportMissingComponent(std::string_view behaviourName,
                                              std::string_view field, const SceneObject& object) {
  std::string line;
  line.append(behaviourName).append(".").append(field).append(": ").append(object.Path());
  line.append(" has no component of the field's type");
  Log::Error(line);
}

}  // namespace engine
