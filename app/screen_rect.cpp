/*
 * Finds an object's screen box from the UI first, and otherwise by projecting its sprite
 * renderer's bounds through the active camera of its scene. ScreenRectOf queries the UI for one
 * object at each call, while ScreenRects asks for the whole scene's UI rects once, when
 * constructed, and looks objects up there.
 */
#include "app/screen_rect.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace fruitbox {

namespace {

std::optional<engine::FloatRect> RendererRect(engine::Engine& engine, engine::SceneObject& object) {
  auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::FindActive(object.GetScene());
  if (!renderer || !camera) return std::nullopt;
  engine::Bounds box =
      camera->WorldToScreenRect(renderer->Bounds(), engine.ScreenWidth(), engine.ScreenHeight());
  // Corners become origin and size: x from 10 to 30 gives x 10, w 20.
  return engine::FloatRect{box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

}  // namespace

std::optional<engine::FloatRect> ScreenRectOf(engine::Engine& engine, engine::SceneObject& object) {
  if (auto rect = engine.GetUi().FindScreenRect(object)) return rect;
  return RendererRect(engine, object);
}

ScreenRects::ScreenRects(engine::Engine& engine, const engine::Scene& scene)
    : engine_(engine), ui_(engine.GetUi().ScreenRects(scene)) {}

std::optional<engine::FloatRect> ScreenRects::Of(engine::SceneObject& object) const {
  // ScreenRectOf has no such test of its own, so its callers check for inactive objects
  // themselves.
  if (!object.ActiveInHierarchy()) return std::nullopt;
  if (auto it = ui_.find(&object); it != ui_.end()) return it->second;
  return RendererRect(engine_, object);
}

}  // namespace fruitbox
