/*
 * Reaches scene and world through the owning object and turns changes of the enabled flag into
 * lifecycle calls.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/lifecycle.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Scene& Component::GetScene() const {
  return owner_->GetScene();
}
World& Component::GetWorld() const {
  return owner_->GetScene().GetWorld();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the scene is building, only the flag changes; no hook runs from here.
  if (owner_->GetScene().Building()) return;
  if (enabled) {
    Lifecycle::Enable(*this);
  } else {
    // False: disabling the component alone does not ask for its routines to stop.
    Lifecycle::Disable(*this, false);
  }
}

const std::string& Component::TypeName() const {
  // Filled on first call; in this class's constructor typeid would still name Component.
  if (typeName_.empty()) typeName_ = ReadableTypeName(typeid(*this));
  return typeName_;
}

std::vector<ReferenceView> Component::ReferenceFields() const {
  return {};
}

std::span<const Use> Component::Uses() const {
  return {};
}

}  // namespace engine
