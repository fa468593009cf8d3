/*
 * Scales a canvas to the screen and draws its tree in one ForEachPlacement walk, handing each
 * graphic the placement to draw at.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/placement.h"

namespace engine {

float Canvas::FitScale(Vec2 screenSize, Vec2 reference) {
  // Negated as a whole so that a NaN size also gives 1.
  if (!(reference.x > 0 && reference.y > 0 && screenSize.x > 0 && screenSize.y > 0)) return 1;
  // A 1080 x 1920 reference on a 1080 x 2400 screen gives min(1, 1.25) = 1.
  return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(CurrentScreenSize(Owner()));
}

void Canvas::Submit(DrawList& list, const DrawContext& context) const {
  // The outermost canvas's walk covers this tree; drawing here would repeat it.
  if (!IsOutermostCanvas(Owner())) return;
  Vec2 screen{static_cast<float>(context.screenWidth), static_cast<float>(context.screenHeight)};
  const bool everything = context.everything;
  ForEachPlacement(
      Owner(), screen,
      [&](const SceneObject& object, const UiParts& parts, const UiPlacement& p) {
        if (parts.graphics == 0 || (!p.Visible() && !everything)) return;
        for (const auto& c : object.Components()) {
          auto* graphic = dynamic_cast<const UiGraphic*>(c.get());
          if (graphic && (everything || c->IsActiveAndEnabled())) graphic->Draw(list, p);
        }
      },
      everything);
}

}  // namespace engine
