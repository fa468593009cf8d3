// A small scene of sprites and controls drawn headless, written as a PNG and checked at a
// few places: what a player would see of each control.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// The scene and the pixel checks share these colours, so a change reaches both. Each pair that is
// told apart must differ by more than the tolerance in Near.
constexpr Color kPanel{0.98f, 0.95f, 0.88f, 1};
constexpr Color kTrack{0.55f, 0.55f, 0.6f, 1};
constexpr Color kFill{0.2f, 0.7f, 0.3f, 1};
constexpr Color kToggleOn{0.95f, 0.6f, 0.1f, 1};

// Anchors the new child at its parent's centre. Offsets therefore add up down the tree: the slider
// at -90 in a panel at 250 lies at 160 on the canvas.
SceneObject& Rect(Scene& s, const char* name, SceneObject& parent, Vec2 size, Vec2 at) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.AddComponent<UiRect>().Place({0.5f, 0.5f}, size, at);
  return o;
}

void BuildScene(Scene& s, SpriteLibrary& sprites) {
  SceneObject& camera = s.CreateObject("Camera");
  camera.AddComponent<Camera>().SetBackgroundColor({0.75f, 0.88f, 0.98f, 1});
  const char* fruits[] = {"fruit_01", "fruit_04", "fruit_06", "fruit_11"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& fruit = s.CreateObject(fruits[i]);
    // Places the four fruits at x = -3, -1, 1 and 3.
    fruit.SetPosition({-3.0f + 2.0f * static_cast<float>(i), -3.5f, 0});
    fruit.SetLocalScale({1.6f, 1.6f, 1});
    fruit.AddComponent<SpriteRenderer>(sprites.Get(fruits[i]));
  }

  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<UiRect>();
  Image& panel = Rect(s, "Panel", canvas, {900, 1000}, {0, 250}).AddComponent<Image>();
  panel.SetColor(kPanel);
  panel.SetCornerRadius(60);
  SceneObject& panelObject = panel.Owner();

  Text& label = Rect(s, "Label", panelObject, {800, 140}, {0, 380}).AddComponent<Text>();
  // Mixes two scripts in one line, so the picture shows whether both are drawn; no pixel check
  // covers the text.
  label.SetText("分数 Score 123");
  label.SetFontSize(90);
  label.SetColor({0.3f, 0.2f, 0.1f, 1});

  SceneObject& button = Rect(s, "Button", panelObject, {560, 180}, {0, 150});
  Image& face = button.AddComponent<Image>();
  face.SetSprite(sprites.Get("button"));
  button.AddComponent<Button>();
  Text& caption = Rect(s, "Caption", button, {500, 140}, {0, 0}).AddComponent<Text>();
  caption.SetText("开始 Start");
  caption.SetFontSize(70);

  SceneObject& slider = Rect(s, "Slider", panelObject, {700, 60}, {0, -90});
  slider.AddComponent<Image>().SetColor(kTrack);
  // As a child, the fill is drawn over the track image on the slider itself.
  SceneObject& fill = s.CreateObject("Fill", &slider);
  UiRect& fillRect = fill.AddComponent<UiRect>();
  fillRect.Stretch();
  fill.AddComponent<Image>().SetColor(kFill);
  Slider& control = slider.AddComponent<Slider>();
  control.SetFillRect(&fillRect);
  // Half of the 700 units is filled, from -350 to 0 about the slider's centre, which leaves the
  // track bare on the right.
  control.SetValueWithoutNotify(0.5f);

  SceneObject& toggle = Rect(s, "Toggle", panelObject, {160, 160}, {0, -300});
  Image& toggleFace = toggle.AddComponent<Image>();
  Toggle& t = toggle.AddComponent<Toggle>();
  t.SetFace(&toggleFace);
  t.SetFaceTints(kToggleOn, {0.4f, 0.4f, 0.4f, 1});
  t.SetIsOnWithoutNotify(true);
}

// Pixels match a colour within a small tolerance.
::testing::AssertionResult Near(Pixel p, Color c) {
  // Scales the 0..1 channel to 0..255 and allows 6 steps: 0.98 is 249.9, so 244 to 255 pass. Alpha
  // is not compared.
  auto close = [](uint8_t v, float f) { return std::abs(v - f * 255.0f) <= 6; };
  if (close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                       << " is not the expected colour";
}

TEST(UiScreenshot, ControlsDrawWhereTheyArePlaced) {
  // Declared before the world, so it is destroyed after the scene that was given its sprites.
  SpriteLibrary sprites(FRUITBOX_ASSET_DIR "/sprites");
  World world;
  world.RegisterScene("Shot", [&](Scene& s) { BuildScene(s, sprites); });
  world.LoadScene("Shot");
  // Loading takes both calls, and the active scene is used only after them.
  world.ApplyPendingLoad();
  auto renderer = FrameRenderer::CreateOffscreen(540, 960);
  ASSERT_TRUE(renderer);
  renderer->Draw(*world.ActiveScene());
  std::string path = (std::filesystem::temp_directory_path() / "fruitbox_ui_screenshot.png");
  // The file is there to be looked at; the checks below read the renderer's own pixels.
  ASSERT_TRUE(renderer->SaveScreenshot(path));

  // The canvas is 1080 x 1920 on a 540 x 960 screen: half a canvas unit per pixel, and the
  // canvas centre at (270, 480).
  auto at = [&](float x, float y) {
    // For example, (-300, 160) on the canvas is pixel (270 - 150, 480 + 80) = (120, 560).
    return renderer->PixelAt(static_cast<int>(270 + x / 2), static_cast<int>(480 + y / 2));
  };
  // The point is 50 units in from the left and top edges, still inside the rounded corner of
  // radius 60.
  EXPECT_TRUE(Near(at(-400, 250 + 450), kPanel)) << "panel corner area";
  EXPECT_TRUE(Near(at(-300, 250 - 90), kFill)) << "slider, left of the value";
  EXPECT_TRUE(Near(at(300, 250 - 90), kTrack)) << "slider, right of the value";
  EXPECT_TRUE(Near(at(0, 250 - 300), kToggleOn)) << "toggle face, on";
  // The face is a sprite with no single colour to expect, so the check only asks that something
  // covers the panel there.
  EXPECT_FALSE(Near(at(0, 250 + 150 + 60), kPanel)) << "button face over the panel";
}

}  // namespace
}  // namespace engine
