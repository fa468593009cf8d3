#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A vertical viewport onto a taller content rect (a descendant, usually a VerticalLayout
// sized to its content, anchored to the top). A finger dragging anywhere over the viewport
// moves the content with it, clamped so the content's top never drops below the viewport's
// top and its bottom never rises above the viewport's bottom (content shorter than the
// viewport stays at the top). Everything below the viewport is clipped to it, drawing and
// taps alike: a row across its edge shows, and takes taps, only inside it; what lies wholly
// outside is not drawn at all.
class ScrollView : public UiComponent {
 public:
  Kind UiKind() const override { return Kind::Scroll; }

  UiRect* Content() const { return content_.Get(); }
  void SetContent(UiRect* content) { content_ = content; }

  // Moves the content up by units of the content's parent (positive shows what lies below).
  void ScrollBy(float units);
  // Applies the clamp, for content that changed size.
  void ClampContent() { MoveContent(0); }
  // How far the content is scrolled down from its top position, in the content's parent's
  // units.
  float ScrollOffset() const;

 private:
  friend class UiSystem;
  // Moves the content by a distance in output units (pixels on a screen canvas).
  void MoveContent(float outputDy);

  Ref<UiRect> content_;
};

}  // namespace engine
