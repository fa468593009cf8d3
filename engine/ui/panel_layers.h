#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine {

class SceneObject;

// One screen as the back key (Escape, Android: back) sees it: a panel and the control that
// closes it. Without a close control it is a screen whose owner answers the key itself (a
// menu that pauses or resumes, a guide that must be read).
struct PanelLayer {
  Ref<SceneObject> panel;
  Ref<Button> close;
};

// The screens of a scene that can be open over it, listed once, topmost first as they are
// drawn. The back key goes to the topmost open one only: what it covers cannot be seen, so
// nothing is ever closed from under it.
class PanelLayers {
 public:
  enum class Back {
    NothingOpen,  // no layer is open: the key is the scene's (quit, pause)
    Closed,       // the topmost open layer's close control was clicked
    LeftToOwner,  // the topmost open layer has no close control
  };

  PanelLayers() = default;
  PanelLayers(std::initializer_list<PanelLayer> layers) : layers_(layers) {}

  // The topmost layer whose panel is active in the hierarchy, or nullptr.
  const PanelLayer* TopOpen() const;
  // The back key: clicks the topmost open layer's close control, its listeners as a tap
  // would run them, and says what it found.
  Back CloseTop() const;

  const std::vector<PanelLayer>& Layers() const { return layers_; }

 private:
  std::vector<PanelLayer> layers_;
};

// Its dumped form as a reference field: the layers, topmost first, each
// {"panel": path, "close": path or null}.
Json ReferenceJson(const PanelLayers& layers);

}  // namespace engine
