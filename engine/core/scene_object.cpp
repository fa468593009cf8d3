/*
 * Answers where a node stands in the tree and changes its activity, parent and placement. Only
 * local placement is stored; world values are worked out on each call by recursing up to the root,
 * so moving a parent moves its subtree with nothing to update. SetActive and SetParent compare
 * ActiveInHierarchy before and after the change and call Lifecycle only when it flips. Like
 * Attach, they run no hooks while the scene is building.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Counterclockwise with y up: (1, 0) turned by 90 gives (0, 1). Zero returns v untouched, so
// unrotated objects pick up no rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad;
  float c = std::cos(r);
  float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Components go before children, so a component's destructor still sees its children.
SceneObject::~SceneObject() {
  components_.clear();
  children_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  // Under an inactive parent both was and now are false, so only the flag changes and no hook
  // runs.
  bool was = ActiveInHierarchy();
  active_ = active;
  if (scene_->Building()) return;
  bool now = ActiveInHierarchy();
  if (!was && now) Lifecycle::ActivateTree(*this);
  if (was && !now) Lifecycle::DeactivateTree(*this);
}

SceneObject& SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) throw MissingReference("child " + std::to_string(index));
  return *children_[static_cast<size_t>(index)];
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->Roots();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// An empty path returns this object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    // The first child of a name is final, with no going back: if two children are called "a" and
    // only the second has a "b", then "a/b" finds nothing.
    for (const auto& child : current->children_) {
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_)
    path = o->name_ + "/" + path;
  return path;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // World values must be read while the old parent still applies; once parent_ changes they would
  // be computed from the new one.
  Vec3 worldPosition = Position();
  float worldRotation = Rotation();
  Vec3 worldScale = WorldScale();
  bool was = ActiveInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Moved out before the erase, which would otherwise destroy this object in the middle of its own
  // method.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));

  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vec3 parentScale = parent ? parent->WorldScale() : Vec3{1, 1, 1};
    // Turns a world scale into a local one: 2 under a parent scaled by 4 becomes 0.5. A parent
    // scale of 0 cannot be undone, so the world value is stored as it is.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
  }
  scene_->RunningChanged();  // the hierarchy order of the frame calls
  if (scene_->Building()) return;
  bool now = ActiveInHierarchy();
  if (!was && now) Lifecycle::ActivateTree(*this);
  if (was && !now) Lifecycle::DeactivateTree(*this);
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  Vec2 xy = parent_->TransformPoint(localPosition_.XY());
  // Depth is only added up; the parent's rotation and z scale do not affect it.
  return {xy.x, xy.y, parent_->Position().z + localPosition_.z};
}

void SceneObject::SetPosition(Vec3 position) {
  if (!parent_) {
    localPosition_ = position;
    return;
  }
  Vec2 xy = parent_->InverseTransformPoint(position.XY());
  localPosition_ = {xy.x, xy.y, position.z - parent_->Position().z};
}

float SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float degrees) {
  // With the parent at 30 degrees, asking for 90 stores 60. Angles are not wrapped into a range.
  localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
}

Vec3 SceneObject::WorldScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->WorldScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
  // Scales, then rotates, then moves. For an object at (10, 0), turned by 90 and scaled by 2,
  // local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
  Vec3 s = WorldScale();
  Vec2 rotated = Rotate({local.x * s.x, local.y * s.y}, Rotation());
  Vec3 p = Position();
  return {p.x + rotated.x, p.y + rotated.y};
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  // Undoes the steps of TransformPoint in reverse order, so (10, 2) in its example leads back to
  // (1, 0). An axis scaled to 0 has lost its coordinate and yields 0.
  Vec3 p = Position();
  Vec2 v = Rotate({world.x - p.x, world.y - p.y}, -Rotation());
  Vec3 s = WorldScale();
  return {s.x == 0 ? 0 : v.x / s.x, s.y == 0 ? 0 : v.y / s.y};
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner and the list entry are set before any hook, so OnCreate can already reach its object
  // and find the component through GetComponent.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (scene_->Building() || !ActiveInHierarchy()) return;
  Lifecycle::Create(c);
  Lifecycle::Enable(c);
}

}  // namespace engine
