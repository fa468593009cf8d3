#pragma once

#include "engine/ui/control.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A tap target. A click (press and release on the button while it is interactable) invokes
// onClick; onClick.Invoke() runs the same listeners from code, interactable or not.
// Pressed, the button and everything drawn on it go down by kPressDepth and take the pressed
// tint; not interactable, all of it takes the disabled tint (ControlTints).
class Button : public UiControl {
 public:
  // Canvas units a pressed button's drawing moves down.
  static constexpr float kPressDepth = 3;

  UiEvent<> onClick{this, "onClick"};

 protected:
  void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
