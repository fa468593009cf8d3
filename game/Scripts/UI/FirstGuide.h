#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/Scripts/Model/Settings.h"

// The first-run guide: shown over the start menu until the player has pressed its button
// once, with scaled time standing still while it is up.
class FirstGuide : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> guidePanel;
  engine::Ref<engine::Button> knowButton;  // dismisses the guide for good
  std::shared_ptr<Settings> settings;      // the shared player record

  void DumpState(engine::Json& out) const override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnKnowButtonClicked();

  bool stoppedTime = false;  // the guide is up and holds the time scale at 0
};
