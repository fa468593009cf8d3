#pragma once

#include "engine/core/component.h"

namespace engine {

// Base of the UI's own components. Layout looks at every UI object several times a frame;
// asking a component its kind is much cheaper than trying a cast to each UI type.
class UiComponent : public Component {
 public:
  enum class Kind { Rect, Canvas, Group, Layout, Scroll, Graphic, Control };
  virtual Kind UiKind() const = 0;
};

}  // namespace engine
