#include "app/screen_rect.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace fruitbox {

std::optional<engine::FloatRect> ScreenRectOf(engine::Engine& engine, engine::SceneObject& object) {
  if (auto rect = engine.GetUi().FindScreenRect(object)) return rect;
  auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::FindActive(object.GetScene());
  if (!renderer || !camera) return std::nullopt;
  engine::Bounds box =
      camera->WorldToScreenRect(renderer->Bounds(), engine.ScreenWidth(), engine.ScreenHeight());
  return engine::FloatRect{box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

}  // namespace fruitbox
