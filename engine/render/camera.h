#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

// How world units map to the pixels of a screen of a given size for one camera. Screen
// pixels have their origin at the bottom-left corner.
struct ViewTransform {
  Vec2 center;              // world point at the middle of the screen
  float pixelsPerUnit = 1;  // same both ways: the world is never stretched
  int width = 0;
  int height = 0;

  Vec2 WorldToScreen(Vec2 world) const {
    return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
            (world.y - center.y) * pixelsPerUnit + height * 0.5f};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    return {(screen.x - width * 0.5f) / pixelsPerUnit + center.x,
            (screen.y - height * 0.5f) / pixelsPerUnit + center.y};
  }
};

// An orthographic view of the world. Its object's world position is the view's centre;
// orthographicSize is half the visible height in world units, and the visible width
// follows the screen's aspect, so a wider window shows more of the world at the sides.
// The object's rotation and scale do not affect the view. The frame renderer uses the
// scene's first active, enabled camera in hierarchy order.
class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5;

  float OrthographicSize() const { return orthographicSize_; }
  // > 0; anything else is refused with an error line.
  void SetOrthographicSize(float halfHeight);

  // What the screen shows where nothing is drawn.
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }

  ViewTransform View(int screenWidth, int screenHeight) const;
  Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
  Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;
  // A world box as the screen rectangle it covers, in pixels.
  Bounds WorldToScreenRect(const Bounds& world, int screenWidth, int screenHeight) const;
  // The part of the world the screen shows.
  Bounds VisibleWorld(int screenWidth, int screenHeight) const;

  // The scene's first active, enabled camera in hierarchy order, or nullptr.
  static Camera* FindActive(const Scene& scene);

  void DumpState(Json& out) const override;

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
  Color background_{0, 0, 0, 1};
};

}  // namespace engine
