/*
 * Places the toasts again in each frame, so one that arrives or goes needs no call here.
 */
#include "game/Scripts/UI/ToastStack.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

void ToastStack::OnFrame() {
  std::vector<engine::UiRect*> shown;  // oldest first: later children draw on top
  for (const auto& child : Owner().Children()) {
    if (child->IsDestroyPending()) continue;
    if (auto* rect = child->GetComponent<engine::UiRect>()) shown.push_back(rect);
  }
  const int count = static_cast<int>(shown.size());
  for (int i = 0; i < count; ++i) {
    // With five toasts, peeks 3 and step 12, the heights from oldest to newest are 36, 36, 24, 12,
    // 0.
    const int age = std::min(count - 1 - i, peeks);
    shown[static_cast<size_t>(i)]->SetAnchoredPosition({0, step * static_cast<float>(age)});
  }
}
