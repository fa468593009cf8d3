/*
 * Keeps a scene's tree of objects and takes its components from building to deletion. Objects made
 * while building_ is above zero get no hooks at that point; RunBuilder and Instantiate activate
 * them as a batch afterwards. Destroy only queues its target, and FlushDestroyed later runs the
 * hooks and frees the memory, so an object stays live through the pass that destroyed it. Two
 * flags spare tree walks: startsPending_ for OnStart and runningDirty_ for the list of per-frame
 * components. Work lists hold Refs, which read as null once their target is deleted.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(World& world, std::string name)
    : world_(world), name_(std::move(name)), scheduler_(world.GetTime()) {
  // Counts up over the whole process, starting at 1, so a scene loaded again under the same name
  // still gets a new serial.
  static unsigned long scenesMade = 0;
  serial_ = ++scenesMade;
}

void Scene::BuildInert(const std::function<void(Scene&)>& builder) {
  // A depth rather than a flag, because a builder may instantiate templates: it goes 1, 2, 1, and
  // Building() stays true until it is back at 0. Unlike in RunBuilder, no Awaken follows.
  ++building_;
  Guard("building inert objects in " + name_, [&] { builder(*this); });
  --building_;
}

Scene::~Scene() {
  Unload();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  // The object lives on the heap, so ref stays valid when the vector that owns it grows.
  SceneObject& ref = *object;
  ref.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return ref;
}

void Scene::Build(SceneObject& root, const Template& templ) {
  ++building_;
  Guard([&] { return "building " + templ.name; },
        [&] {
          if (templ.build) templ.build(root);
        });
  --building_;
}

SceneObject& Scene::Instantiate(const Template& templ, Vec3 position) {
  SceneObject& root = CreateObject(templ.name);
  Build(root, templ);
  // Set after the build, so it overrides the position the template gave its root, and before
  // activation, so the first hooks already see the final place. The root's scale stays as built.
  root.SetPosition(position);
  root.SetRotation(0);
  if (!Building() && !unloading_) Lifecycle::ActivateTree(root);
  return root;
}

SceneObject& Scene::Instantiate(const Template& templ, SceneObject& parent) {
  SceneObject& root = CreateObject(templ.name, &parent);
  Build(root, templ);
  if (!Building() && !unloading_) Lifecycle::ActivateTree(root);
  return root;
}

void Scene::Destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    // With a delay of 0.5 at elapsed time 2.0 the entry falls due at 2.5. destroyPending_ stays
    // false until AdvanceTimers passes the object back to this method without a delay.
    delayed_.push_back({Ref<SceneObject>(object), world_.GetTime().Elapsed() + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  // A component may be queued twice; the flush skips the second entry, whose Ref is null by then.
  pendingComponents_.emplace_back(component);
}

SceneObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = path.substr(0, slash);
    // Roots may share a name, so each match is tried until one holds the rest of the path.
    // Inactive objects count here, unlike in the bare name search below.
    for (const auto& root : roots_) {
      if (root->Name() != first) continue;
      if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (!found && o.Name() == path && o.ActiveInHierarchy()) found = &o;
  });
  return found;
}

namespace {

void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  visit(object);
  // Indexed, with the size read anew each turn, so visit may append children without breaking the
  // loop; they are then visited too.
  for (size_t i = 0; i < object.Children().size(); ++i)
    Visit(*object.Children()[i], visit);
}

}  // namespace

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    Visit(*roots_[i], visit);
}

int Scene::CountObjects() const {
  int count = 0;
  ForEachObject([&](SceneObject&) { ++count; });
  return count;
}

// The whole scene at once, so that every OnCreate of the scene runs before its first OnEnable.
void Scene::Awaken() {
  std::vector<Ref<Component>> components;
  for (const auto& root : roots_)
    Lifecycle::CollectActive(*root, components);
  Lifecycle::CreateAndEnable(components);
}

void Scene::Collect(std::vector<Ref<Component>>& out, bool started) const {
  for (const auto& root : roots_)
    Lifecycle::CollectRunnable(*root, out, started);
}

// The tree is walked only on frames in which something became enabled and has not started.
void Scene::StartPending() {
  if (!startsPending_) return;
  // Cleared before the pass, so a request raised by an OnStart hook survives for the next call.
  startsPending_ = false;
  std::vector<Ref<Component>> pending;
  Collect(pending, false);
  for (auto& c : pending) {
    if (!c || !c->IsActiveAndEnabled() || c->started_) continue;
    // Set before the hook runs, so an OnStart that throws is not tried again.
    c->started_ = true;
    runningDirty_ = true;
    Guard([&] { return Lifecycle::Where(*c, "OnStart"); }, [&] { c->OnStart(); });
  }
}

// Iterates the kept list in place: what is enabled during the pass waits for the next frame,
// what is disabled is skipped, and nothing is deleted before the frame's flush.
void Scene::CallFrame() {
  if (runningDirty_) {
    runningDirty_ = false;
    running_.clear();
    Collect(running_, true);
  }
  bool frameless = false;
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    Component* c = running_[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Guard([&] { return Lifecycle::Where(*c, "OnFrame"); }, [&] { c->OnFrame(); });
    // Read after OnFrame, so a flag set during the call counts at once. Such components leave the
    // list after the loop, since erasing here would shift the indexes.
    frameless |= c->frameless_;
  }
  if (frameless) {
    std::erase_if(running_, [](const Ref<Component>& c) { return c && c->frameless_; });
  }
}

void Scene::AdvanceTimers() {
  scheduler_.Advance();
  double now = world_.GetTime().Elapsed();
  // The index moves on only when an entry stays, because erasing shifts the next one into its
  // slot. The tolerance lets an entry due at 2.5 fire when rounding leaves the clock at 2.4999999.
  for (size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].object) {
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (now + 1e-6 >= delayed_[i].due) {
      SceneObject& object = *delayed_[i].object;
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
      Destroy(object);
    } else {
      ++i;
    }
  }
}

void Scene::Delete(SceneObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) siblings.erase(it);
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Taken out first, so hooks queue further requests into an empty list, which the outer loop
    // then picks up.
    std::vector<Ref<Component>> components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& c : components) {
      if (!c) continue;
      Lifecycle::Destroy(*c);
      scheduler_.Purge();
      SceneObject& owner = c->Owner();
      auto& list = owner.components_;
      auto it =
          std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c.Get(); });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<SceneObject>> objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& o : objects) {
      if (o) Lifecycle::DestroyTree(*o);
    }
    scheduler_.Purge();
    // A separate pass, so DestroyTree has run for the whole batch before any of its objects is
    // deleted. A child already deleted with its parent reads as null here.
    for (auto& o : objects) {
      if (o) Delete(*o);
    }
  }
}

void Scene::Unload() {
  if (unloading_) return;
  // Stays set for good: the destructor's call does nothing after an explicit Unload, and
  // Instantiate no longer activates what destroy hooks build.
  unloading_ = true;
  std::vector<Ref<SceneObject>> roots;
  for (const auto& root : roots_)
    roots.emplace_back(root.get());
  for (auto& root : roots) {
    if (root) Lifecycle::DestroyTree(*root);
  }
  scheduler_.Clear();
  running_.clear();
  pendingObjects_.clear();
  pendingComponents_.clear();
  delayed_.clear();
  roots_.clear();
  // Last, so component destructors run while the services still exist.
  services_.clear();
}

void Scene::RunBuilder(const std::function<void(Scene&)>& builder) {
  ++building_;
  Guard("building scene " + name_, [&] { builder(*this); });
  --building_;
  // Must follow the decrement, so objects that hooks create from here on are activated at once.
  Awaken();
}

}  // namespace engine
