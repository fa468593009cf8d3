#pragma once

#include <optional>

#include "engine/ui/float_rect.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace fruitbox {

// An object's rectangle on screen in pixels, origin bottom-left: a UI control's rect, or
// the screen box of what its sprite renderer draws. Nothing for an object that occupies
// no rectangle.
std::optional<engine::FloatRect> ScreenRectOf(engine::Engine& engine, engine::SceneObject& object);

}  // namespace fruitbox
