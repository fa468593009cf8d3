#pragma once

#include <map>
#include <optional>

#include "engine/ui/float_rect.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

// An object's rectangle on screen in pixels, origin bottom-left: a UI object's rect, or the
// screen box of what its sprite renderer draws (through the scene's active camera). Nothing
// for an object that occupies no rectangle. Does not look at the active flags.
std::optional<FloatRect> ScreenRectOf(Engine& engine, SceneObject& object);

// The rectangles of every active object of a scene that occupies one, worked out once (the
// UI's layout in one pass), for the state dump.
class ScreenRects {
 public:
  ScreenRects(Engine& engine, const Scene& scene);

  std::optional<FloatRect> Of(SceneObject& object) const;

 private:
  Engine& engine_;
  std::map<const SceneObject*, FloatRect> ui_;  // looked up, never walked
};

}  // namespace engine
