/*
 * Gives each toast its own object and its own routine, so several can fade at once without sharing
 * state. ShowToast creates the object under the canvas and writes its text; the routine then
 * lowers the group's opacity frame by frame and destroys the object.
 */
#include "game/Scripts/Manager/ToastManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

void ToastManager::OnCreate() {
  ClaimInstance();
}

void ToastManager::ShowToast(const std::string& message, float duration) {
  engine::SceneObject& toast = Instantiate(toastPrefab, *canvasTransform);
  if (auto* label = toast.GetComponentInChildren<engine::Text>(true)) label->SetText(message);
  StartRoutine(FadeOutAndDestroy(toast, std::max(duration, 0.0f)));
}

engine::Routine ToastManager::FadeOutAndDestroy(engine::Ref<engine::SceneObject> toast,
                                                float duration) {
  engine::Ref<engine::CanvasGroup> group = toast->GetComponent<engine::CanvasGroup>();
  const float startAlpha = group->Alpha();
  // A zero duration is done after its first frame, whatever the time scale.
  const float rate = duration > 0 ? 1 / duration : std::numeric_limits<float>::infinity();
  float progress = 0;
  while (progress < 1) {
    // Set before progress advances, so the first frame shows the full starting opacity. With a
    // start of 0.8 and a duration of 2, half a second gives progress 0.25 and opacity 0.6.
    group->SetAlpha(startAlpha * (1 - std::clamp(progress, 0.0f, 1.0f)));
    // Infinity times a zero delta would be NaN, so a zero duration goes straight to 1.
    progress = rate == std::numeric_limits<float>::infinity()
                   ? 1
                   : progress + rate * GetTime().DeltaTime();
    co_await engine::NextFrame{};
  }
  Destroy(*toast);
}

void ToastManager::DumpState(engine::Json& out) const {
  engine::DumpReferences<ToastManager>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ToastManager::ReferenceFields() const {
  return engine::ViewReferences<ToastManager>(*this, kReferences);
}
