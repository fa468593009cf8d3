#pragma once

#include "engine/ui/control.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A tap target. A click (press and release on the button while it is interactable) invokes
// onClick; onClick.Invoke() runs the same listeners from code, interactable or not.
class Button : public UiControl {
 public:
  UiEvent<> onClick{this, "onClick"};

 protected:
  void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
