#include "game/Scripts/Manager/LoadingManager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

std::string LoadingManager::TargetSceneName;

void LoadingManager::OnStart() {
  if (TargetSceneName.empty()) {
    engine::Log::Error("TargetSceneName is not set.");
    return;
  }
  StartRoutine(LoadTargetScene());
}

engine::Routine LoadingManager::LoadTargetScene() {
  std::shared_ptr<const engine::SceneLoad> load = GetWorld().LoadSceneInBackground(TargetSceneName);
  // An unknown name was already reported by the world; nothing will ever complete.
  if (!GetWorld().HasScene(TargetSceneName)) co_return;
  while (!load->IsDone())
    co_await engine::NextFrame{};
}
