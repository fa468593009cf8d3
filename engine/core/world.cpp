/*
 * Keeps scene builders by name and swaps the current scene in two stages: LoadScene only notes the
 * name, and ApplyPendingLoad later unloads the old scene before it makes and builds the new one. A
 * background load takes the same path and adds only a flag to poll.
 */
#include "engine/core/world.h"

#include "engine/core/log.h"

namespace engine {

World::World() = default;

World::~World() {
  UnloadScene();
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

bool World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' could not be loaded: no scene has that name");
    return false;
  }
  pendingScene_ = std::string(name);
  // The latest request wins: an earlier background load loses its handle here, and its IsDone
  // stays false.
  pendingLoad_.reset();
  return true;
}

std::shared_ptr<const SceneLoad> World::LoadSceneInBackground(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = std::string(name);
  if (LoadScene(name)) pendingLoad_ = load;
  return load;
}

const std::string& World::ActiveSceneName() const {
  static const std::string none;
  return scene_ ? scene_->Name() : none;
}

bool World::ApplyPendingLoad() {
  if (pendingScene_.empty()) return false;
  // Emptied before the build, so a LoadScene made by the builder stays pending.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
  pendingLoad_.reset();

  UnloadScene();
  scene_ = std::make_unique<Scene>(*this, name);
  ++scenesBuilt_;
  scene_->RunBuilder(builders_.at(name));
  if (load) load->done_ = true;
  return true;
}

void World::UnloadScene() {
  if (!scene_) return;
  scene_->Unload();
  scene_.reset();
}

}  // namespace engine
