#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// What a drawing component needs to know about the frame being drawn.
struct DrawContext {
  int screenWidth = 0;   // pixels
  int screenHeight = 0;  // pixels
  // A warm-up pass rather than a frame: submit whatever could be shown, also what is
  // inactive, disabled, transparent or scrolled away, so its pictures can be made ahead.
  bool everything = false;
};

// Implemented by components that draw (sprite renderers, UI controls). Once per drawn frame
// the frame renderer visits the active scene in hierarchy order and asks every active,
// enabled Drawable component to add its drawings.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Submit(DrawList& list, const DrawContext& context) const = 0;
};

}  // namespace engine
