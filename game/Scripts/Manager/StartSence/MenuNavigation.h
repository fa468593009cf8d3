#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"

// Keyboard steering of a menu's buttons: Up and Down move the UI's selection through the
// buttons that are set (wrapping round), Return clicks whatever button is selected and plays
// its click sound. Taps keep working alongside: Return acts on a button a finger selected too.
// A button a panel covers is out of the keys' reach as it is out of a finger's: the arrows
// pass over it and Return does not press it.
class MenuNavigation : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> startButton;     // may be empty
  engine::Ref<engine::Button> quitButton;      // may be empty
  engine::Ref<engine::Button> restartButton;   // may be empty
  engine::Ref<engine::Button> continueButton;  // may be empty
  // While this button's object is shown (a guide over the menu), it is the only thing the
  // keys reach: Up and Down select it, Return clicks it, nothing behind it is touched.
  engine::Ref<engine::Button> modalButton;

  int CurrentButtonIndex() const { return currentButtonIndex; }
  int ButtonCount() const { return static_cast<int>(buttons.size()); }

  static const engine::ReferenceField<MenuNavigation> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void SelectButton(engine::Button* button);
  // Whether a tap on the button's centre would reach it (true where it has no screen place).
  bool Reachable(const engine::Button& button) const;
  // Moves the selection step (+1 or -1) buttons on, over the unreachable ones.
  void Step(int step);
  void ClickSelected();

  std::vector<engine::Ref<engine::Button>> buttons;
  int currentButtonIndex = 0;
};

inline const engine::ReferenceField<MenuNavigation> MenuNavigation::kReferences[] = {
    engine::Reference<&MenuNavigation::startButton>("startButton", engine::ReferenceNeed::Optional),
    engine::Reference<&MenuNavigation::quitButton>("quitButton", engine::ReferenceNeed::Optional),
    engine::Reference<&MenuNavigation::restartButton>("restartButton",
                                                      engine::ReferenceNeed::Optional),
    engine::Reference<&MenuNavigation::continueButton>("continueButton",
                                                       engine::ReferenceNeed::Optional),
    engine::Reference<&MenuNavigation::modalButton>("modalButton", engine::ReferenceNeed::Optional),
};
