/*
 * Takes components through their hooks, with flags on each component recording which hooks have
 * run. The tree calls first collect handles into a vector and then walk it, because a hook may
 * change the tree or delete components; each handle is tested before use. Hooks run behind Guard,
 * so one that throws does not keep the rest from running.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

std::string Lifecycle::Where(const Component& c, const char* hook) {
  return c.TypeName() + "." + hook + " on " + c.Owner().Name();
}

void Lifecycle::Create(Component& c) {
  if (c.created_ || c.destroyed_) return;
  // Set before the hook runs, so a nested call from OnCreate returns at once and a hook that
  // throws is not tried again.
  c.created_ = true;
  Guard([&] { return Where(c, "OnCreate"); }, [&] { c.OnCreate(); });
}

void Lifecycle::Enable(Component& c) {
  if (!c.created_ || c.destroyed_ || !c.enabled_ || c.enableCalled_) return;
  if (!c.Owner().ActiveInHierarchy()) return;
  c.enableCalled_ = true;
  if (c.started_) {
    c.Owner().GetScene().RunningChanged();
  } else {
    c.Owner().GetScene().StartsPending();
  }
  Guard([&] { return Where(c, "OnEnable"); }, [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c, bool stopRoutines) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    if (c.started_) c.Owner().GetScene().RunningChanged();
    Guard([&] { return Where(c, "OnDisable"); }, [&] { c.OnDisable(); });
  }
  // Outside the enableCalled_ test, so routines also stop on a component that was already
  // disabled.
  if (stopRoutines) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) behaviour->StopAllRoutines();
  }
}

void Lifecycle::Destroy(Component& c) {
  Disable(c, true);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) behaviour->CancelInvoke();
  // Comes after the clean-up above: a component that was never created still loses its routines
  // and invokes, but gets no OnDestroy.
  if (!c.created_ || c.destroyed_) return;
  c.destroyed_ = true;
  Guard([&] { return Where(c, "OnDestroy"); }, [&] { c.OnDestroy(); });
}

void Lifecycle::CollectActive(SceneObject& root, std::vector<Ref<Component>>& out) {
  // An inactive object cuts off its whole subtree. Ancestors of root are not looked at here;
  // ActivateTree checks them first.
  if (!root.ActiveSelf()) return;
  for (const auto& c : root.Components())
    out.emplace_back(c.get());
  for (const auto& child : root.Children())
    CollectActive(*child, out);
}

void Lifecycle::CollectRunnable(SceneObject& root, std::vector<Ref<Component>>& out, bool started) {
  if (!root.ActiveSelf()) return;
  for (const auto& c : root.Components()) {
    // frameless_ leaves out only started components; those still to start are collected either
    // way.
    if (c->enableCalled_ && c->started_ == started && !(started && c->frameless_))
      out.emplace_back(c.get());
  }
  for (const auto& child : root.Children())
    CollectRunnable(*child, out, started);
}

void Lifecycle::CollectAll(SceneObject& root, std::vector<Ref<Component>>& out) {
  for (const auto& c : root.Components())
    out.emplace_back(c.get());
  for (const auto& child : root.Children())
    CollectAll(*child, out);
}

void Lifecycle::ActivateTree(SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  std::vector<Ref<Component>> components;
  CollectActive(root, components);
  CreateAndEnable(components);
}

void Lifecycle::CreateAndEnable(const std::vector<Ref<Component>>& components) {
  for (const auto& c : components) {
    if (c && c->Owner().ActiveInHierarchy()) Create(*c);
  }
  for (const auto& c : components) {
    if (c) Enable(*c);
  }
}

void Lifecycle::DeactivateTree(SceneObject& root) {
  std::vector<Ref<Component>> components;
  // CollectActive would return nothing for a root that is already switched off.
  CollectAll(root, components);
  for (auto& c : components) {
    if (c) Disable(*c, true);
  }
}

void Lifecycle::DestroyTree(SceneObject& root) {
  std::vector<Ref<Component>> components;
  CollectAll(root, components);
  for (auto& c : components) {
    // Destroy calls Disable again, which then finds enableCalled_ false and skips OnDisable,
    // unless a hook enabled the component in between.
    if (c) Disable(*c, true);
  }
  for (auto& c : components) {
    if (c) Destroy(*c);
  }
}

}  // namespace engine
