/*
 * Finds where an object sits on screen: the UI is asked first, and an object it has no rectangle
 * for falls back to its sprite's bounds seen through the active camera. ScreenRects takes the UI's
 * rectangles once, at construction, but works out sprite boxes at each call.
 */
#include "engine/automation/screen_rect.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

std::optional<FloatRect> RendererRect(Engine& engine, SceneObject& object) {
  auto* renderer = object.GetComponent<SpriteRenderer>();
  Camera* camera = Camera::FindActive(object.GetScene());
  if (!renderer || !camera) return std::nullopt;
  Bounds box =
      camera->WorldToScreenRect(renderer->Bounds(), engine.ScreenWidth(), engine.ScreenHeight());
  // A box from (10, 20) to (50, 80) becomes position 10, 20 and size 40, 60.
  return FloatRect{box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

}  // namespace

std::optional<FloatRect> ScreenRectOf(Engine& engine, SceneObject& object) {
  if (auto rect = engine.GetUi().FindScreenRect(object)) return rect;
  return RendererRect(engine, object);
}

ScreenRects::ScreenRects(Engine& engine, const Scene& scene)
    : engine_(engine), ui_(engine.GetUi().ScreenRects(scene)) {}

std::optional<FloatRect> ScreenRects::Of(SceneObject& object) const {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  if (auto it = ui_.find(&object); it != ui_.end()) return it->second;
  return RendererRect(engine_, object);
}

}  // namespace engine
