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
// transparent; each of an object's labels) whose words run out of its rect by more than slack pixels on either axis, laid
// out as renderer draws them at its current size, in hierarchy order.
std::vector<TextOverflow> FindTextOverflows(const Scene& scene, FrameRenderer& renderer,
                                            float slack = 1);

// A drawn label whose font is smaller than the least size asked for.
struct SmallText {
  std::string path;
  std::string text;
  float size;  // its font size in its canvas's reference units
};

// Every drawn label (as FindTextOverflows walks them) whose font, in its canvas's reference
// units (what it would be on a screen of the reference size), is smaller than least.
std::vector<SmallText> FindSmallTexts(const Scene& scene, FrameRenderer& renderer, float least);

// A wrapped label whose lines break inside a figure: between two of its signs ("3." / "2%"),
// right after an arrow ("3.0% →" / "3.2%") or after a lone article ("12.0% a" / "level").
struct BrokenFigure {
  std::string path;
  std::string lines;  // as drawn, a '\n' at each break
};

std::vector<BrokenFigure> FindBrokenFigures(const Scene& scene, FrameRenderer& renderer);

}  // namespace engine
