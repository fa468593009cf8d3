/*
 * Turns key presses into UI selection and button clicks. The arrows walk a list of buttons built
 * at start, while Return acts on whatever the UI system has selected, which need not be the button
 * at currentButtonIndex. A visible modal button takes over the keys before either happens.
 */
#include "game/Scripts/Manager/StartSence/MenuNavigation.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/UI/ButtonSound.h"

void MenuNavigation::OnStart() {
  buttons.clear();
  // This order is the order the arrows follow. Unset buttons are left out, so the list has no
  // gaps.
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
    // Leaving before Step keeps currentButtonIndex, so the arrows resume from the same place once
    // the modal button is hidden.
    return;
  }
  if (up) Step(-1);
  // Up wins when both keys go down in the same frame.
  if (down && !up) Step(1);
  if (input.GetKeyDown(engine::Key::Return)) ClickSelected();
}

void MenuNavigation::Step(int step) {
  const int n = ButtonCount();
  // No buttons, or none in reach: the arrows have nothing to move through.
  for (int tried = 1; tried <= n; ++tried) {
    // Adding n after the first remainder keeps the index from going negative: with 4 buttons,
    // index 0 and step -1, -1 becomes 3. The last try lands on the current button again, so a sole
    // reachable button still gets selected.
    const int index = ((currentButtonIndex + step * tried) % n + n) % n;
    const engine::Button* button = buttons[static_cast<size_t>(index)].Get();
    if (!button || !Reachable(*button)) continue;
    currentButtonIndex = index;
    SelectButton(buttons[static_cast<size_t>(index)].Get());
    return;
  }
}

bool MenuNavigation::Reachable(const engine::Button& button) const {
  const auto& ui = GetWorld().Get<engine::UiSystem>();
  const std::optional<engine::FloatRect> rect = ui.FindScreenRect(button.Owner());
  if (!rect) return true;
  // The hit may be a child of the button, so the search climbs through the parents; hitting
  // nothing counts as unreachable.
  for (const engine::SceneObject* hit = ui.HitTest(GetScene(), rect->Center()); hit;
       hit = hit->Parent()) {
    if (hit == &button.Owner()) return true;
  }
  return false;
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
  if (!button || !button->IsInteractable() || !Reachable(*button)) return;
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
