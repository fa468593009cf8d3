#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/ui/ui_component.h"

namespace engine {

// The root of a UI tree. A screen canvas covers the window: its children are laid out in
// canvas units against a reference resolution, and one scale factor turns canvas units into
// pixels. A world canvas sits in the world at its object's position: its rect (the UiRect on
// its object, 100 x 100 without one) is in the object's units, so the object's world scale
// turns canvas units into world units. Canvases draw by sort order (higher on top), then in
// hierarchy order. A canvas below another canvas is only a container of the outer one.
//
// The canvas is what the frame renderer asks to draw: it lays out its tree in one pass and
// submits every active, enabled Image and Text in hierarchy order (later siblings on top),
// each cut to the windows of the scroll views above it (and skipped wholly outside them).
class Canvas : public UiComponent, public Drawable {
 public:
  Kind UiKind() const override { return Kind::Canvas; }

  enum class Mode { Screen, World };

  static constexpr Vec2 kDefaultReference{1080, 1920};

  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  Vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 reference) { reference_ = reference; }

  // Pixels per reference unit when a reference of that size fits whole on the screen without
  // stretching, matching the screen's width or height, whichever is the tighter; 1 for an
  // empty screen or reference.
  static float FitScale(Vec2 screenSize, Vec2 reference);
  // Pixels per canvas unit on a screen of this size: FitScale against this canvas's reference.
  float ScaleFactorFor(Vec2 screenSize) const { return FitScale(screenSize, reference_); }
  // The same for the current screen (Input's size, or the reference before the first frame).
  float ScaleFactor() const;

  void Submit(DrawList& list, const DrawContext& context) const override;

 private:
  Mode mode_ = Mode::Screen;
  int sortOrder_ = 0;
  Vec2 reference_ = kDefaultReference;
};

}  // namespace engine
