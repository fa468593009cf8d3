/*
 * Works out a control's interactability, tint and selection afresh on each call from its own
 * state, the groups above it and the world's services. Links to graphics are kept on both sides:
 * the control refers to the graphic, and the graphic refers back so that its drawing can ask the
 * control.
 */
#include "engine/ui/control.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool UiControl::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->Interactable()) return false;
  }
  return true;
}

void UiControl::SetTargetGraphic(UiGraphic* graphic) {
  // Set for nullptr too, so that OnCreate does not replace a deliberate "none" with the object's
  // Image.
  targetSet_ = true;
  // Another control may have claimed the old graphic since; its link must survive.
  if (UiGraphic* old = target_.Get(); old && old->tintedBy_ == this) old->tintedBy_.Reset();
  target_ = graphic;
  if (graphic) graphic->tintedBy_ = this;
}

Color UiControl::StateTint() const {
  // Tested before the press, so a control disabled while held looks disabled.
  if (!IsInteractable()) return tints_.disabled;
  if (IsPressed()) return tints_.pressed;
  return tints_.normal;
}

bool UiControl::IsSelected() const {
  const UiSystem* ui = Owner().GetScene().GetWorld().Find<UiSystem>();
  return ui && ui->Selected() == &Owner();
}

bool UiControl::ShowsSelection() const {
  const Input* input = Owner().GetScene().GetWorld().Find<Input>();
  return IsSelected() && input && input->LastInputWasKey();
}

void UiControl::SetSelectionMark(UiGraphic* graphic) {
  if (UiGraphic* old = mark_.Get(); old && old->marksSelectionOf_ == this)
    old->marksSelectionOf_.Reset();
  mark_ = graphic;
  if (graphic) graphic->marksSelectionOf_ = this;
}

void UiControl::OnCreate() {
  if (!targetSet_) SetTargetGraphic(Owner().GetComponent<Image>());
}

void UiControl::DumpState(Json& out) const {
  out["interactable"] = interactable_;
}

}  // namespace engine
