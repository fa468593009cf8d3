#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// A picture: an SVG file rasterised at the size it is drawn. size is its natural size in
// world units (for sprite renderers); pivot is the point of the picture placed at the
// object's position, from (0, 0) bottom-left to (1, 1) top-right. Owned by the sprite
// library for the life of the application.
struct Sprite {
  std::string name;
  std::string path;  // SVG file
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  float aspect = 1;  // width / height of the SVG's view box
};

}  // namespace engine
