#include "game/Scripts/Manager/StartSence/MenuNavigation.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/UI/ButtonSound.h"

void MenuNavigation::OnStart() {
  buttons.clear();
  for (const auto* field : {&startButton, &quitButton, &restartButton, &continueButton}) {
    if (*field) buttons.push_back(*field);
  }
}

void MenuNavigation::OnFrame() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  bool up = input.GetKeyDown(engine::Key::Up);
  bool down = input.GetKeyDown(engine::Key::Down);
  if (engine::Button* modal = modalButton.Get(); modal && modal->Owner().ActiveInHierarchy()) {
    if (up || down) SelectButton(modal);
    if (input.GetKeyDown(engine::Key::Return)) ClickSelected();
    return;
  }
  int n = ButtonCount();
  // No buttons: the arrows have nothing to move through.
  if (n > 0 && up) {
    currentButtonIndex = (currentButtonIndex + n - 1) % n;
    SelectButton(buttons[static_cast<size_t>(currentButtonIndex)].Get());
  } else if (n > 0 && down) {
    currentButtonIndex = (currentButtonIndex + 1) % n;
    SelectButton(buttons[static_cast<size_t>(currentButtonIndex)].Get());
  }
  if (input.GetKeyDown(engine::Key::Return)) ClickSelected();
}

void MenuNavigation::SelectButton(engine::Button* button) {
  if (!button) return;
  GetWorld().Get<engine::UiSystem>().SetSelected(&button->Owner());
}

void MenuNavigation::ClickSelected() {
  engine::SceneObject* selected = GetWorld().Get<engine::UiSystem>().Selected();
  if (!selected) return;
  engine::Button* button = selected->GetComponent<engine::Button>();
  // A button that is hidden or switched off cannot be pressed by a finger, nor by Return.
  if (!button || !button->IsInteractable()) return;
  button->onClick.Invoke();
  if (ButtonSound* sound = selected->GetComponent<ButtonSound>())
    sound->PlaySound(sound->clickSound);
}

void MenuNavigation::DumpState(engine::Json& out) const {
  engine::DumpReferences<MenuNavigation>(*this, kReferences, out);
  out["currentButtonIndex"] = currentButtonIndex;
  out["buttons"] = engine::ReferenceJson(buttons);
}

std::vector<engine::ReferenceView> MenuNavigation::ReferenceFields() const {
  return engine::ViewReferences<MenuNavigation>(*this, kReferences);
}
