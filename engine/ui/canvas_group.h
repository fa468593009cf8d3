#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Opacity and interaction for a whole subtree: the drawn alpha of every image and text below
// multiplies the alpha of every enclosing group; a group that is not interactable disables
// the controls below it; one that does not block raycasts lets taps through its subtree.
class CanvasGroup : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Group; }

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp(alpha, 0, 1); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  void DumpState(Json& out) const override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
