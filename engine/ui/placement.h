#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/float_rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class SceneObject;
class ScrollView;
class UiRect;

// The UI components of one object that layout reads, found in one look at its components:
// its UiRect and the first enabled canvas, group, layout and scroll view.
struct UiParts {
  const UiRect* rect = nullptr;
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const LayoutGroup* layout = nullptr;
  const ScrollView* scroll = nullptr;
  int graphics = 0;  // Images and Texts, enabled or not

  static UiParts Of(const SceneObject& object);
};

// Where a UI object ends up, with what its ancestors add to it. Computed from the tree each
// time it is asked for (nothing is cached, so a change shows at once).
struct UiPlacement {
  const Canvas* canvas = nullptr;       // the outermost canvas on or above the object
  DrawSpace space = DrawSpace::Screen;  // Screen: output units are pixels; World: world units
  int sortOrder = 0;
  FloatRect local;                // the object's rect in its own canvas units
  Vec2 origin;                    // where the local point (0, 0) lands, in output units
  Vec2 scale{1, 1};               // output units per canvas unit
  float alpha = 1;                // product of the CanvasGroup alphas on the object and above it
  bool interactable = true;       // no CanvasGroup on or above forbids interaction
  bool blocksRaycasts = true;     // no CanvasGroup on or above lets taps through
  std::optional<FloatRect> clip;  // the scroll views above: only this part is visible

  FloatRect Rect() const;  // the object's rect in output units
  Vec2 ToOutput(Vec2 local) const {
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
  }
  bool Visible() const { return !clip || clip->Overlaps(Rect()); }
};

// The placement of object, or nothing when no canvas is on or above it. screenSize is the
// window's size in pixels (it sizes screen canvases).
std::optional<UiPlacement> ResolvePlacement(const SceneObject& object, Vec2 screenSize);

// Visits canvasObject (which must carry an enabled canvas) and every active object below it
// in hierarchy order, each with its placement: one pass, each layout computed once.
using PlacementVisitor =
    std::function<void(const SceneObject&, const UiParts&, const UiPlacement&)>;
// With includeInactive the inactive objects are visited too, placed where they would be
// when shown (a warm-up of what the canvas can draw).
void ForEachPlacement(const SceneObject& canvasObject, Vec2 screenSize,
                      const PlacementVisitor& visit, bool includeInactive = false);

// The object carries an enabled canvas and no canvas is above it: it lays out and draws its
// tree.
bool IsOutermostCanvas(const SceneObject& object);

// The screen size UI uses outside drawing: the world's Input service's, or the size of the
// reference resolution of a default canvas before Input has seen a frame.
Vec2 CurrentScreenSize(const SceneObject& anyObject);

// The size a layout group gives room for: the child's sizeDelta, or, for a child that is a
// layout group sized to its content, that content's size on its growing axis.
Vec2 PreferredSize(const SceneObject& child);

}  // namespace engine
