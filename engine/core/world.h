#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A scene load started in the background. Polled once per frame; done once the loaded
// scene has replaced the one that started it.
class SceneLoad {
 public:
  bool IsDone() const { return done_; }
  const std::string& SceneName() const { return sceneName_; }

 private:
  friend class World;
  std::string sceneName_;
  bool done_ = false;
};

// The application's state that outlives scenes: the clock, the scene registry and the
// current scene, the engine's services, and the quit request. Owned by the frame loop.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;

  // Replaces the current scene at the start of the next frame. An unknown name writes an
  // error line and changes nothing.
  bool LoadScene(std::string_view name);
  // The same, reported through a flag that can be polled each frame.
  std::shared_ptr<const SceneLoad> LoadSceneInBackground(std::string_view name);
  bool HasPendingLoad() const { return !pendingScene_.empty(); }

  Scene* ActiveScene() const { return scene_.get(); }
  // "" before the first scene is loaded.
  const std::string& ActiveSceneName() const;

  // Engine systems (input, audio, drawing, UI) that behaviours reach through the world.
  // Not owned; the frame loop provides them for its lifetime.
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Find() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& Get() const {
    return Checked(Find<T>());
  }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Frame step 1: carries out a pending load. True when a new scene was built.
  bool ApplyPendingLoad();
  // How many scenes have been built so far: a change tells that a new one replaced the last.
  unsigned long ScenesBuilt() const { return scenesBuilt_; }
  // Unloads the current scene (at shutdown).
  void UnloadScene();

 private:
  Time time_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> pendingLoad_;
  std::map<std::type_index, void*> services_;
  bool quitRequested_ = false;
  unsigned long scenesBuilt_ = 0;
};

}  // namespace engine
