#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class FrameRenderer;
class Scene;

// A label whose words take more room on screen than its rect gives them.
struct TextOverflow {
  std::string path;  // the label's object
  std::string text;
  Vec2 box;    // its rect, in pixels
  Vec2 words;  // what its words take, in pixels
};

// Every drawn label of the scene's screen canvases (active, enabled, not empty, not fully
// transparent) whose words run out of its rect by more than slack pixels on either axis, laid
// out as renderer draws them at its current size, in hierarchy order.
std::vector<TextOverflow> FindTextOverflows(const Scene& scene, FrameRenderer& renderer,
                                            float slack = 1);

}  // namespace engine
