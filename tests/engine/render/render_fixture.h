/*
 * Gives the render tests a ready scene, an offscreen frame and short ways to fill and read them. A
 * test writes SVG text to a temporary folder and gets it back as a sprite, or hands finished
 * DrawItems to an ItemSource; it then calls Draw and reads pixels with At. World drawings need
 * AddCamera first, while screen drawings do without. Near compares what was read with an expected
 * colour.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "support/temp_folder.h"

namespace engine::test {

// An SVG of a view box filled with one colour, or with a circle of it touching the edges.
inline std::string FilledSvg(const std::string& fill, int w = 100, int h = 100) {
  const std::string W = std::to_string(w), H = std::to_string(h);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
         "\" viewBox=\"0 0 " + W + " " + H + "\"><rect x=\"0\" y=\"0\" width=\"" + W +
         "\" height=\"" + H + "\" fill=\"" + fill + "\"/></svg>";
}
inline std::string CircleSvg(const std::string& fill) {
  // Has a view box but no width or height, unlike FilledSvg.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
         "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"" +
         fill + "\"/></svg>";
}
// Left half red, right half blue: shows stretching and mirroring.
inline std::string HalvesSvg(int w = 200, int h = 100) {
  // Whole-number division: a width of 201 gives halves of 100 and leaves the last column empty, so
  // pass an even width.
  const std::string W = std::to_string(w), H = std::to_string(h), half = std::to_string(w / 2);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + W + " " + H +
         "\"><rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"" + H +
         "\" fill=\"#ff0000\"/><rect x=\"" + half + "\" y=\"0\" width=\"" + half + "\" height=\"" +
         H + "\" fill=\"#0000ff\"/></svg>";
}

// Submits fixed drawings, for tests of the frame renderer itself.
class ItemSource : public Component, public Drawable {
 public:
  explicit ItemSource(std::vector<DrawItem> items = {}) : items(std::move(items)) {}
  // Reads the items anew on each call, so a test may replace them between two frames.
  void Submit(DrawList& list, const DrawContext&) const override {
    for (const DrawItem& item : items)
      list.Add(item);
  }
  std::vector<DrawItem> items;
};

// Centre and size are in world units or in screen pixels, depending on the space.
inline DrawItem RectItem(DrawSpace space, Vec2 center, Vec2 size, Color color, int layer = 0,
                         int order = 0) {
  DrawItem item;
  item.kind = DrawItem::Kind::Rect;
  item.key = {space, layer, order};
  item.center = center;
  item.size = size;
  item.color = color;
  return item;
}

inline DrawItem TextItem(std::string text, Vec2 center, Vec2 size, float fontSize,
                         Color color = {1, 1, 1, 1}) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  // The key is fixed, so text covers another screen item with the same key only if it is submitted
  // after it.
  item.key = {DrawSpace::Screen, 0, 0};
  item.center = center;
  item.size = size;
  item.fontSize = fontSize;
  item.text = std::move(text);
  item.color = color;
  return item;
}

// A loaded empty scene, an offscreen frame and sprites from a temporary folder. The camera
// looks at the origin with half a height of 5 units.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : sprites(folder.Path()) {
    world.RegisterScene("Test", [](Scene&) {});
    world.LoadScene("Test");
    // LoadScene only asks for the scene; the load is carried out here, so the active scene is
    // fetched afterwards.
    world.ApplyPendingLoad();
    scene = world.ActiveScene();
    frame = FrameRenderer::CreateOffscreen(kWidth, kHeight);
  }

  // With the default camera 200 pixels show 10 units, which makes 20 pixels a unit and a view 6
  // units wide. The origin lands on pixel (60, 100).
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 200;

  SceneObject& Object(const std::string& name, Vec2 position = {}) {
    SceneObject& o = scene->CreateObject(name);
    o.SetPosition(position);
    return o;
  }
  Camera& AddCamera(Vec2 position = {}, float halfHeight = 5) {
    Camera& camera = Object("Camera", position).AddComponent<Camera>();
    camera.SetOrthographicSize(halfHeight);
    return camera;
  }
  const Sprite* WriteSprite(const std::string& name, const std::string& svg) {
    // The file has to be there before the library is asked for the sprite by name.
    folder.Write(name + ".svg", svg);
    return sprites.Get(name);
  }
  SpriteRenderer& AddSprite(const std::string& name, const Sprite* sprite, Vec2 position = {}) {
    return Object(name, position).AddComponent<SpriteRenderer>(sprite);
  }
  // y counts up from the bottom row, so (60, 138) is above the centre.
  Pixel At(int x, int y) { return frame->PixelAt(x, y); }
  void Draw() { frame->Draw(*scene); }

  // Declared before the sprites because members are built in this order and the library takes the
  // folder's path. Destruction runs the other way, so the frame goes before the world and the
  // sprites it drew.
  TempFolder folder;
  SpriteLibrary sprites;
  World world;
  Scene* scene = nullptr;
  std::unique_ptr<FrameRenderer> frame;
};

// Pixels compare within a small tolerance: blending rounds.
inline ::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 3) {
  // A difference equal to the tolerance still passes: 125 matches 128, 124 does not. Alpha is left
  // out of the comparison.
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

inline constexpr Pixel kBlack{0, 0, 0, 255};
inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};
inline constexpr Pixel kWhite{255, 255, 255, 255};

}  // namespace engine::test
