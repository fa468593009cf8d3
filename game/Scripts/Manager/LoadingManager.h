#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

// The loading scene's behaviour: loads the scene named in TargetSceneName in the background
// and lets it replace the loading scene when it is ready.
class LoadingManager : public engine::Behaviour {
 public:
  // The scene the loading scene loads next. Written by whoever enters the loading scene;
  // empty until first set and never cleared.
  static std::string TargetSceneName;

 protected:
  void OnStart() override;

 private:
  engine::Routine LoadTargetScene();
};
