#pragma once

namespace engine {

// Implemented by components (usually behaviours) that want to hear about the pointer on the
// UI object they are attached to. The UiSystem calls every active, enabled component of the
// object that implements it, in component order, each behind the engine's guard. A control
// that is not interactable sends none of these from taps.
class UiPointerReceiver {
 public:
  virtual ~UiPointerReceiver() = default;
  // A finger came down on the object or slid onto it.
  virtual void OnPointerEnter() {}
  // A finger was pressed and released on the object.
  virtual void OnPointerClick() {}
  // The object became the current selection (by a press or by code).
  virtual void OnSelected() {}
};

}  // namespace engine
