// A drawing with a window (a scroll view's) is cut to it: in both renderers, every way a
// drawing reaches the canvas leaves each pixel outside the window as it was.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>

#include "render_fixture.h"
#include "support/changed_pixels.h"

namespace engine::test {
namespace {

// The window, in screen pixels (origin bottom-left): 40 to 80 across, 60 to 140 up.
constexpr Bounds kWindow{{40, 60}, {80, 140}};
constexpr Color kRedColor{1, 0, 0, 1};

struct ClipCase {
  const char* name;
  std::function<DrawItem(const Sprite* square)> item;  // across the window's top edge
};

DrawItem Clipped(DrawItem item) {
  item.clip = kWindow;
  return item;
}

// The square sprite across the window's top edge, at size, turned by degrees.
DrawItem SquareItem(const Sprite* square, Vec2 size, float degrees = 0) {
  DrawItem item = RectItem(DrawSpace::Screen, {60, 140}, size, {1, 1, 1, 1});
  item.kind = DrawItem::Kind::Sprite;
  item.sprite = square;
  item.rotation = degrees;
  return Clipped(item);
}

class ClipTest : public RenderTest {
 protected:
  const Sprite* Square() { return WriteSprite("square", FilledSvg("#ff0000")); }
  // Draws the item alone with renderer, and checks every pixel against the empty frame.
  void Check(FrameRenderer& renderer, const DrawItem& item) {
    SceneObject& holder = Object("Item");
    renderer.Draw(*scene);
    const std::vector<uint8_t> empty = renderer.ReadPixels();
    holder.AddComponent<ItemSource>(std::vector{item});
    renderer.Draw(*scene);
    const std::vector<uint8_t> drawn = renderer.ReadPixels();
    ASSERT_EQ(empty.size(), drawn.size());
    ChangedPixels changed = CountChangedPixels(empty, drawn, kWidth, kHeight, {40, 60, 80, 140});
    EXPECT_EQ(changed.outside, 0) << "pixels changed outside the window";
    EXPECT_GT(changed.inside, 0) << "nothing drawn inside the window";
    scene->Destroy(holder);
    scene->FlushDestroyed();
  }
};

const ClipCase kCases[] = {
    {"a rect",
     [](const Sprite*) {
       return Clipped(RectItem(DrawSpace::Screen, {60, 140}, {60, 40}, kRedColor));
     }},
    {"a rounded rect",
     [](const Sprite*) {
       DrawItem item = RectItem(DrawSpace::Screen, {60, 140}, {60, 40}, kRedColor);
       item.cornerRadius = 8;
       return Clipped(item);
     }},
    {"a sprite at its raster's size",
     [](const Sprite* square) {
       return SquareItem(square, {60, 40});
     }},
    {"a turned sprite",
     [](const Sprite* square) {
       return SquareItem(square, {40, 40}, 30);
     }},
    {"a sprite stretched past the largest raster",
     [](const Sprite* square) {
       return SquareItem(square, {5000, 20});
     }},
    {"a text",
     [](const Sprite*) {
       return Clipped(TextItem("MMMM", {60, 140}, {120, 40}, 36, kRedColor));
     }},
    {"a world drawing",
     [](const Sprite*) {
       // The camera shows 10 units on 200 pixels: the window is (-1, -2) to (1, 2) units.
       DrawItem item = RectItem(DrawSpace::World, {0, 2}, {3, 2}, kRedColor);
       item.clip = Bounds{{-1, -2}, {1, 2}};
       return item;
     }},
};

TEST_F(ClipTest, NothingOutsideTheWindowChangesOffscreen) {
  AddCamera();
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Check(*frame, c.item(Square()));
  }
}

// The window's renderer on SDL's dummy video driver.
TEST_F(ClipTest, NothingOutsideTheWindowChangesInAWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto windowed = FrameRenderer::CreateForWindow(window);
    ASSERT_NE(windowed, nullptr);
    AddCamera();
    for (const ClipCase& c : kCases) {
      SCOPED_TRACE(c.name);
      Check(*windowed, c.item(Square()));
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::test
