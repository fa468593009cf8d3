#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_component.h"

namespace engine {

class UiGraphic;

// Tints a control multiplies into its face graphic by state.
struct ControlTints {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// What Button, Toggle and Slider share: the interactable flag, the face graphic that shows
// their state, and the pointer calls the UiSystem makes. A control that is not interactable
// (its own flag, or a CanvasGroup above it) ignores taps and looks dimmed; code can still
// change its value or invoke its events.
class UiControl : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Control; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The flag, active and enabled, and no CanvasGroup on or above it forbids interaction.
  bool IsInteractable() const;
  // A finger is holding it down.
  bool IsPressed() const { return presses_ > 0; }

  // The graphic tinted by state; by default the Image on the control's own object.
  UiGraphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(UiGraphic* graphic);
  const ControlTints& Tints() const { return tints_; }
  void SetTints(const ControlTints& tints) { tints_ = tints; }
  Color StateTint() const;

  // The world's UiSystem has this control's object as its current selection.
  bool IsSelected() const;
  // Selected while the player steers by keys (Input::LastInputWasKey): a finger's tap also
  // selects, but a player who taps sees no keyboard focus.
  bool ShowsSelection() const;
  // A graphic drawn only while the control ShowsSelection (a ring around a button), so that a
  // player steering by keys sees where Return will go; nullptr: none.
  UiGraphic* SelectionMark() const { return mark_.Get(); }
  void SetSelectionMark(UiGraphic* graphic);

  void DumpState(Json& out) const override;

 protected:
  void OnCreate() override;

  // Pointer calls, made by the UiSystem only while the control is interactable. Points are
  // in screen pixels.
  virtual void OnPress(Vec2 /*point*/) {}
  virtual void OnDrag(Vec2 /*point*/) {}
  virtual void OnClick() {}

 private:
  friend class UiSystem;

  bool interactable_ = true;
  bool targetSet_ = false;
  int presses_ = 0;
  Ref<UiGraphic> target_;
  Ref<UiGraphic> mark_;
  ControlTints tints_;
};

}  // namespace engine
