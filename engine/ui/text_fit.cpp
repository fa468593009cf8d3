/*
 * Checks the labels a scene draws on its screen canvases for three faults of fit: words larger
 * than their rect, fonts below a minimum size, and wrapped lines that split a figure. One shared
 * walk chooses the labels and hands each to a callback with its box and font size in pixels, so
 * the three searches agree on what counts as drawn. Each search turns that into its own measure
 * and appends its findings in hierarchy order. Text is measured and wrapped by the renderer passed
 * in, whose width and height also size the canvases.
 */
#include "engine/ui/text_fit.h"

#include <cmath>
#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/placement.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Every drawn label of the scene's screen canvases (active, enabled, not empty, not fully
// transparent), with its rect in pixels and its font size in pixels, in hierarchy order.
void ForEachDrawnLabel(const Scene& scene, Vec2 screen,
                       const std::function<void(const SceneObject&, const Text&, const UiPlacement&,
                                                Vec2 box, float pixels)>& visit) {
  for (const auto& root : scene.Roots()) {
    // ForEachPlacement must start from an enabled canvas, which this test guarantees before the
    // call.
    if (!root->ActiveSelf() || !IsOutermostCanvas(*root)) continue;
    ForEachPlacement(*root, screen,
                     [&](const SceneObject& object, const UiParts&, const UiPlacement& placement) {
                       if (placement.space != DrawSpace::Screen) return;
                       for (const auto& component : object.Components()) {
                         const auto* label = dynamic_cast<const Text*>(component.get());
                         if (!label || !label->IsActiveAndEnabled() || label->GetText().empty())
                           continue;
                         // Either factor at zero hides the label: a colour alpha of 1 under a
                         // group alpha of 0 gives 0 and is skipped.
                         if (label->GetColor().a * placement.alpha <= 0) continue;
                         const FloatRect rect = placement.Rect();
                         // Absolute values keep the box and font size positive when a negative
                         // scale mirrors the label.
                         visit(object, *label, placement, {std::fabs(rect.w), std::fabs(rect.h)},
                               label->FontSize() * std::fabs(placement.scale.y));
                       }
                     });
  }
}

Vec2 ScreenOf(FrameRenderer& renderer) {
  return {static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())};
}

bool IsFigureSign(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '%';
}

}  // namespace

std::vector<TextOverflow> FindTextOverflows(const Scene& scene, FrameRenderer& renderer,
                                            float slack) {
  std::vector<TextOverflow> out;
  ForEachDrawnLabel(scene, ScreenOf(renderer),
                    [&](const SceneObject& object, const Text& label, const UiPlacement&, Vec2 box,
                        float pixels) {
                      auto [w, h] =
                          renderer.MeasureText(label.GetText(), pixels, box.x, label.Wrap());
                      const Vec2 words{static_cast<float>(w), static_cast<float>(h)};
                      // With a box 100 wide and slack 1, words 101 wide pass and words 101.5 wide
                      // are reported.
                      if (words.x > box.x + slack || words.y > box.y + slack) {
                        out.push_back({object.Path(), label.GetText(), box, words});
                      }
                    });
  return out;
}

std::vector<SmallText> FindSmallTexts(const Scene& scene, FrameRenderer& renderer, float least) {
  std::vector<SmallText> out;
  const Vec2 screen = ScreenOf(renderer);
  ForEachDrawnLabel(scene, screen,
                    [&](const SceneObject& object, const Text& label, const UiPlacement& placement,
                        Vec2, float pixels) {
                      if (!placement.canvas) return;
                      // Undoes the canvas's scaling: 20 pixels at a factor of 0.5 is a size of 40.
                      const float size = pixels / placement.canvas->ScaleFactorFor(screen);
                      // The 0.01 margin absorbs float rounding, so a font set exactly to least is
                      // not reported.
                      if (size < least - 0.01f)
                        out.push_back({object.Path(), label.GetText(), size});
                    });
  return out;
}

std::vector<BrokenFigure> FindBrokenFigures(const Scene& scene, FrameRenderer& renderer) {
  std::vector<BrokenFigure> out;
  ForEachDrawnLabel(
      scene, ScreenOf(renderer),
      [&](const SceneObject& object, const Text& label, const UiPlacement&, Vec2 box,
          float pixels) {
        if (!label.Wrap()) return;
        const std::string lines = renderer.LaidOutText(label.GetText(), pixels, box.x, true);
        for (size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 1)) {
          // A break at either end has no character on one side, and the tests below read both
          // neighbours.
          if (at == 0 || at + 1 >= lines.size()) continue;
          const std::string before = lines.substr(0, at);
          // For "12.0% a" the last space is at 5, leaving "a" as the last word.
          const size_t wordStart = before.find_last_of(" \n");
          const std::string lastWord =
              wordStart == std::string::npos ? before : before.substr(wordStart + 1);
          const bool afterArrow = before.ends_with("→");
          const bool inFigure = IsFigureSign(before.back()) && IsFigureSign(lines[at + 1]);
          const bool loneArticle = lastWord == "a" || lastWord == "A";
          // Added once per bad break, so a label with two of them appears twice.
          if (afterArrow || inFigure || loneArticle) out.push_back({object.Path(), lines});
        }
      });
  return out;
}

}  // namespace engine
