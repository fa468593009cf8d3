#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"

// Short messages over the screen that fade away by themselves, on scaled time: while the time
// scale is 0 a toast stands still and goes on when time runs again. One per scene, reached
// through Instance.
class ToastManager : public engine::SingleInstance<ToastManager> {
 public:
  // One toast: a CanvasGroup on its root and a Text on the root or below it. Not owned.
  const engine::Template* toastPrefab = nullptr;
  engine::Ref<engine::SceneObject> canvasTransform;  // the toasts' parent

  // Shows message in a new toast that fades linearly from the template's opacity to 0 over
  // duration seconds of scaled time, starting now, and is then destroyed. A negative duration
  // is taken as 0: the toast is shown for one frame.
  void ShowToast(const std::string& message, float duration);

  static const engine::ReferenceField<ToastManager> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnCreate() override;

 private:
  engine::Routine FadeOutAndDestroy(engine::Ref<engine::SceneObject> toast, float duration);
};

inline const engine::ReferenceField<ToastManager> ToastManager::kReferences[] = {
    engine::Reference<&ToastManager::toastPrefab>("toastPrefab"),
    engine::Reference<&ToastManager::canvasTransform>("canvasTransform"),
};
