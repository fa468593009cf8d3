/*
 * Turns a camera's position and orthographic size into a mapping between world units and screen
 * pixels. Every conversion goes through View, which is built afresh on each call, so a moved
 * camera or a resized window takes effect at once.
 */
#include "engine/render/camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

Camera* FindIn(const SceneObject& object) {
  // An inactive object hides its whole subtree, so its children are not searched. An object's own
  // cameras come before those of its children.
  if (!object.ActiveSelf()) return nullptr;
  for (const auto& component : object.Components()) {
    if (auto* camera = dynamic_cast<Camera*>(component.get())) {
      if (camera->IsActiveAndEnabled()) return camera;
    }
  }
  for (const auto& child : object.Children()) {
    if (Camera* found = FindIn(*child)) return found;
  }
  return nullptr;
}

}  // namespace

void Camera::SetOrthographicSize(float halfHeight) {
  if (!(halfHeight > 0)) {
    Log::Error("Camera on " + Owner().Name() + ": orthographic size must be > 0, not " +
               std::to_string(halfHeight));
    return;
  }
  orthographicSize_ = halfHeight;
}

ViewTransform Camera::View(int screenWidth, int screenHeight) const {
  ViewTransform view;
  view.center = Owner().Position().XY();
  view.width = screenWidth;
  view.height = screenHeight;
  // At size 5 a screen 720 pixels high gets 720 / 10 = 72 pixels per unit. A height of 0 falls
  // back to 1, because ScreenToWorld divides by this.
  view.pixelsPerUnit = screenHeight > 0 ? screenHeight / (2 * orthographicSize_) : 1;
  return view;
}

Vec2 Camera::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const {
  return View(screenWidth, screenHeight).WorldToScreen(world);
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
  return View(screenWidth, screenHeight).ScreenToWorld(screen);
}

Bounds Camera::WorldToScreenRect(const Bounds& world, int screenWidth, int screenHeight) const {
  const ViewTransform view = View(screenWidth, screenHeight);
  // The scale is positive and nothing is flipped or rotated, so min stays the lower left corner
  // and max the upper right.
  return {view.WorldToScreen(world.min), view.WorldToScreen(world.max)};
}

Bounds Camera::VisibleWorld(int screenWidth, int screenHeight) const {
  const ViewTransform view = View(screenWidth, screenHeight);
  return {view.ScreenToWorld({0, 0}),
          view.ScreenToWorld({static_cast<float>(screenWidth), static_cast<float>(screenHeight)})};
}

Camera* Camera::FindActive(const Scene& scene) {
  for (const auto& root : scene.Roots()) {
    if (Camera* found = FindIn(*root)) return found;
  }
  return nullptr;
}

void Camera::DumpState(Json& out) const {
  out["orthographicSize"] = orthographicSize_;
}

}  // namespace engine
