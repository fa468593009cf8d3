#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Scene;

// A node of a scene's tree: name, tag, active flag, placement, children and components.
// Owned by its parent (or by its scene when it is a root); made only through Scene.
//
// Placement is 2D with a depth: position and scale are kept relative to the parent,
// rotation is degrees about the depth axis. World values compose the parents' placements.
class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The object's own flag, and whether it and all its parents are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Deactivating disables the components of the subtree, activating enables them again.
  void SetActive(bool active);

  Scene& GetScene() const { return *scene_; }
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(int index) const;
  int SiblingIndex() const;
  // The direct child named name, or the descendant at a path "a/b/c"; nullptr if none.
  SceneObject* FindChild(std::string_view path) const;
  // "Canvas/HUD/ScoreText": the names from the scene root down to this object.
  std::string Path() const;

  // Moves this object under a new parent (nullptr: a root), keeping its world placement
  // unless keepWorld is false.
  void SetParent(SceneObject* parent, bool keepWorld = true);

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  float Rotation() const;
  void SetRotation(float degrees);
  // The product of the local scales from the root down to this object.
  Vec3 WorldScale() const;

  // A point in this object's space to world space, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Adds a component. On a live, active object its OnCreate and OnEnable run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // The first component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  // The first component of type T on this object or below it (active objects only unless
  // includeInactive), in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_)
      child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Marked for destruction at the end of the frame; still live until then.
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Lifecycle;

  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyPending_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
