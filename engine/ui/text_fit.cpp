/*
 * Finds labels that do not fit by measuring their text with the renderer and comparing the result
 * with the placed rect. Root canvases are walked one by one, and the checks in the callback drop
 * objects that would draw no text before the measuring is done.
 */
#include "engine/ui/text_fit.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/placement.h"
#include "engine/ui/text.h"

namespace engine {

std::vector<TextOverflow> FindTextOverflows(const Scene& scene, FrameRenderer& renderer,
                                            float slack) {
  std::vector<TextOverflow> out;
  const Vec2 screen{static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())};
  for (const auto& root : scene.Roots()) {
    if (!root->ActiveSelf() || !IsOutermostCanvas(*root)) continue;
    ForEachPlacement(*root, screen,
                     [&](const SceneObject& object, const UiParts&, const UiPlacement& placement) {
                       if (placement.space != DrawSpace::Screen) return;
                       const Text* label = object.GetComponent<Text>();
                       if (!label || !label->IsActiveAndEnabled() || label->GetText().empty())
                         return;
                       // Uses the label's own alpha times the placement's, so either one at 0
                       // skips it.
                       if (label->GetColor().a * placement.alpha <= 0) return;
                       const FloatRect rect = placement.Rect();
                       const Vec2 box{std::fabs(rect.w), std::fabs(rect.h)};
                       // Measures at the size Text::Draw uses: font size 40 at scale 0.5 is
                       // measured as 20.
                       auto [w, h] = renderer.MeasureText(
                           label->GetText(), label->FontSize() * std::fabs(placement.scale.y),
                           box.x, label->Wrap());
                       const Vec2 words{static_cast<float>(w), static_cast<float>(h)};
                       // With slack 1, a box 100 wide accepts words 101 wide and reports 102.
                       if (words.x > box.x + slack || words.y > box.y + slack) {
                         out.push_back({object.Path(), label->GetText(), box, words});
                       }
                     });
  }
  return out;
}

}  // namespace engine
