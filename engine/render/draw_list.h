#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Sprite;

// Where a drawing's coordinates live: world units seen through the camera, or screen
// pixels with the origin at the bottom-left corner of the window.
enum class DrawSpace { World, Screen };

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Draw order: world drawings first, then screen drawings; within a space by layer, then by
// order within the layer, then in submission order.
struct DrawKey {
  DrawSpace space = DrawSpace::World;
  int layer = 0;
  int order = 0;
};

// One picture to draw this frame. center and size are in the space's units; rotation is in
// degrees, counter-clockwise. A negative size component mirrors a sprite along that axis.
struct DrawItem {
  enum class Kind { Sprite, Rect, Text };

  Kind kind = Kind::Sprite;
  DrawKey key;
  Vec2 center;
  Vec2 size;
  float rotation = 0;
  Color color;  // tint times opacity in color.a

  const Sprite* sprite = nullptr;  // Sprite: not owned; lives in the sprite library
  bool preserveAspect = false;     // Sprite: fit inside size keeping the sprite's shape
  float cornerRadius = 0;          // Rect: rounded corners, same units as size

  std::string text;    // Text: UTF-8
  float fontSize = 0;  // Text: in the space's units
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;  // Text: break lines to fit size.x

  // Only what lies inside this box is drawn (a scroll view's window), in the space's units;
  // unset: nothing is cut away.
  std::optional<Bounds> clip;

  long sequence = 0;  // set by the list
};

// True when a is drawn before b, that is under it: by space, layer, order, then sequence.
inline bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.key.space != b.key.space) return a.key.space == DrawSpace::World;
  if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
  if (a.key.order != b.key.order) return a.key.order < b.key.order;
  return a.sequence < b.sequence;
}

// The drawings of one frame, filled by renderers and UI controls and consumed by the
// frame renderer. Cleared at the start of every drawn frame.
class DrawList {
 public:
  void Add(DrawItem item) {
    item.sequence = static_cast<long>(items_.size());
    items_.push_back(std::move(item));
  }
  const std::vector<DrawItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<DrawItem> items_;
};

}  // namespace engine
