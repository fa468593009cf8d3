/*
 * Scrolls by measuring viewport and content in output units, clamping the content's top there, and
 * writing the difference back to its anchored position in its parent's units. Both rects are
 * resolved anew for each call, so changed sizes count at once.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

struct Geometry {
  FloatRect viewport;
  FloatRect content;
  float parentScale = 1;  // output units per unit of the content's parent
};

std::optional<Geometry> Measure(const SceneObject& viewport, const UiRect& content) {
  Vec2 screen = CurrentScreenSize(viewport);
  std::optional<UiPlacement> v = ResolvePlacement(viewport, screen);
  std::optional<UiPlacement> c = ResolvePlacement(content.Owner(), screen);
  if (!v || !c) return std::nullopt;
  float contentScale = content.Owner().LocalScale().y;
  // The resolved scale includes the content's own, which its position does not: 3 with a local
  // scale of 1.5 gives 2.
  float parentScale = contentScale != 0 ? c->scale.y / contentScale : c->scale.y;
  if (parentScale == 0) return std::nullopt;
  return Geometry{v->Rect(), c->Rect(), std::abs(parentScale)};
}

}  // namespace

void ScrollView::MoveContent(float outputDy) {
  UiRect* content = content_.Get();
  if (!content) return;
  std::optional<Geometry> g = Measure(Owner(), *content);
  if (!g) return;
  float top = g->content.Top();
  float lowest = g->viewport.Top();
  // Content 1000 high in a viewport of 400 may rise by 600; shorter content gets 0.
  float highest = lowest + std::max(0.0f, g->content.h - g->viewport.h);
  // Clamps even when outputDy is 0, which ClampContent relies on.
  float moved = Clamp(top + outputDy, lowest, highest) - top;
  if (moved == 0) return;
  Vec2 position = content->AnchoredPosition();
  content->SetAnchoredPosition({position.x, position.y + moved / g->parentScale});
}

void ScrollView::ScrollBy(float units) {
  UiRect* content = content_.Get();
  if (!content) return;
  std::optional<Geometry> g = Measure(Owner(), *content);
  if (g) MoveContent(units * g->parentScale);
}

float ScrollView::ScrollOffset() const {
  UiRect* content = content_.Get();
  if (!content) return 0;
  std::optional<Geometry> g = Measure(Owner(), *content);
  return g ? (g->content.Top() - g->viewport.Top()) / g->parentScale : 0;
}

}  // namespace engine
