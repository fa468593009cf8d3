#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "game/Scripts/Model/Settings.h"

// The first-run guide: shown over the start menu until the player has pressed its button
// once, with scaled time standing still while it is up; the settings' "how to play" shows it
// again (Show), the first-run flag untouched.
class FirstGuide : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> guidePanel;
  engine::Ref<engine::Button> knowButton;  // dismisses the guide for good
  std::shared_ptr<Settings> settings;      // the shared player record

  // Shows the guide until its button is pressed.
  void Show();

  static const engine::ReferenceField<FirstGuide> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnKnowButtonClicked();

  bool stoppedTime = false;  // the guide is up and holds the time scale at 0
};

inline const engine::ReferenceField<FirstGuide> FirstGuide::kReferences[] = {
    engine::Reference<&FirstGuide::guidePanel>("guidePanel"),
    engine::Reference<&FirstGuide::knowButton>("knowButton"),
};
