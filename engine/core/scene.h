#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"

namespace engine {

class World;
struct Template;

// Something a scene owns besides its objects, such as its physics world. Deleted after the
// scene's objects, so that components can still reach it from their OnDestroy.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

// One loaded scene: a tree of objects, the per-scene services, the scheduler of timed
// invocations and routines, and the queue of pending destructions. Owned by the World.
class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Tells scenes apart across loads: no two scenes of a process share one.
  unsigned long Serial() const { return serial_; }
  World& GetWorld() const { return world_; }
  Scheduler& GetScheduler() { return scheduler_; }

  // Makes an empty, active object (a root when parent is nullptr).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  // Builds a template's tree as a root at a world position with no rotation.
  SceneObject& Instantiate(const Template& templ, Vec3 position);
  // Builds a template's tree as the last child of parent, keeping the template's local placement.
  SceneObject& Instantiate(const Template& templ, SceneObject& parent);

  // Marks an object (and its subtree) for destruction at the end of the frame, or once delay
  // seconds of scaled time have passed. It stays live until then.
  void Destroy(SceneObject& object, float delay = 0);
  void Destroy(Component& component);

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

  // "A/B/C" from a root; a bare name is the first active object of that name in hierarchy
  // order. nullptr when nothing matches.
  SceneObject* Find(std::string_view path) const;

  // Visits every object in hierarchy order (depth first, children in order).
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
  int CountObjects() const;

  // The scene's service of type S, made on first use.
  template <class S>
  S& Service() {
    if (S* found = FindService<S>()) return *found;
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    services_.push_back({std::type_index(typeid(S)), std::move(service)});
    return ref;
  }
  template <class S>
  S* FindService() const {
    for (const auto& entry : services_) {
      if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.service.get());
    }
    return nullptr;
  }

  // --- Frame steps, called by the frame loop in its fixed order ---

  // Runs the scene's builder, then the creation and enable hooks of everything it made.
  void RunBuilder(const std::function<void(Scene&)>& builder);
  // OnStart of every active, enabled component that has not started.
  void StartPending();
  // OnFrame of every active, enabled, started component, in hierarchy order.
  void CallFrame();
  // Timed invocations, routines and delayed destructions on scaled time.
  void AdvanceTimers();
  // Carries out the destructions marked so far.
  void FlushDestroyed();
  // Disables and destroys everything; the scene is being replaced.
  void Unload();

  // Runs builder with every hook held back: what it makes never wakes, starts or runs (nor
  // is destroyed with hooks). For a look at what templates contain (their pictures) without
  // their behaviour; make such objects only inside builder.
  void BuildInert(const std::function<void(Scene&)>& builder);

  // Builder scope: while building, new objects and components get no hooks yet.
  bool Building() const { return building_ > 0; }

 private:
  friend class SceneObject;
  friend class Lifecycle;

  struct ServiceEntry {
    std::type_index type;
    std::unique_ptr<SceneService> service;
  };
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due;
  };

  void Build(SceneObject& root, const Template& templ);
  void Awaken();
  void Delete(SceneObject& object);
  void Collect(std::vector<Ref<Component>>& out, bool started) const;
  // Something that decides which components start or run, or their order, changed.
  void StartsPending() { startsPending_ = true; }
  void RunningChanged() { runningDirty_ = true; }

  World& world_;
  std::string name_;
  Scheduler scheduler_;
  std::vector<ServiceEntry> services_;  // declared before roots_: deleted after the objects
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<DelayedDestroy> delayed_;
  // The components whose OnFrame runs (active, enabled, started, with a per-frame call), in
  // hierarchy order. Rebuilt before the frame pass only when RunningChanged was called.
  std::vector<Ref<Component>> running_;
  bool runningDirty_ = false;
  bool startsPending_ = false;  // some component is active and enabled but not started
  int building_ = 0;
  unsigned long serial_ = 0;
  bool unloading_ = false;
};

}  // namespace engine
