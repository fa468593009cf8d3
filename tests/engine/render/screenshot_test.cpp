#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// A small scene as the game would draw it: a background, fruits on a plank, a translucent
// panel and a label mixing Chinese and English.
class ScreenshotTest : public RenderTest {
 protected:
  ScreenshotTest() {
    frame->Resize(kW, kH);
    Camera& camera = AddCamera({0, 0}, 5);
    camera.SetBackgroundColor({0.75f, 0.9f, 1, 1});
    SpriteRenderer& plank =
        AddSprite("Plank", WriteSprite("plank", FilledSvg("#8a5a2b", 600, 60)), {0, -3.3f});
    plank.SetDrawSize({5, 0.4f});
    const char* fruit =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
        "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#e0302a\" stroke=\"#7a1010\" "
        "stroke-width=\"6\"/><ellipse cx=\"34\" cy=\"30\" rx=\"10\" ry=\"6\" fill=\"#fff\" "
        "opacity=\"0.6\"/></svg>";
    const Sprite* red = WriteSprite("red", fruit);
    const Sprite* green = WriteSprite("green", CircleSvg("#3cb043"));
    AddSprite("Big", red, {-1, -2.1f}).Owner().SetLocalScale({2, 2, 1});
    AddSprite("Small", green, {1.2f, -2.6f}).SetLayer(1);
    SpriteRenderer& turned = AddSprite("Turned", red, {0.9f, -1.2f});
    turned.Owner().SetRotation(30);
    turned.SetColor({1, 1, 1, 0.8f});

    DrawItem panel =
        RectItem(DrawSpace::Screen, {kW / 2.0f, kH - 40.0f}, {kW - 20.0f, 60}, {1, 1, 1, 0.7f});
    panel.cornerRadius = 14;
    DrawItem label = TextItem("分数 Score 123", {kW / 2.0f, kH - 40.0f}, {kW - 20.0f, 60}, 26,
                              {0.2f, 0.1f, 0.3f, 1});
    Object("Hud").AddComponent<ItemSource>(std::vector{panel, label});
  }

  // Where the test's pictures go to be looked at, when asked for.
  std::string OutputPath(const std::string& name) {
    const char* keep = std::getenv("FRUITBOX_RENDER_SHOTS");
    return keep ? std::string(keep) + "/" + name : folder.Path(name);
  }

  static constexpr int kW = 270;
  static constexpr int kH = 480;
};

Pixel PngPixel(SDL_Surface* image, int x, int yFromBottom) {
  const int row = image->h - 1 - yFromBottom;
  Uint32 value = 0;
  std::memcpy(
      &value,
      static_cast<uint8_t*>(image->pixels) + row * image->pitch + x * image->format->BytesPerPixel,
      image->format->BytesPerPixel);
  Pixel p;
  SDL_GetRGBA(value, image->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

TEST_F(ScreenshotTest, ThePngIsExactlyTheLastFrame) {
  Draw();
  const std::string path = OutputPath("render_scene.png");
  ASSERT_TRUE(frame->SaveScreenshot(path));
  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, kW);
  EXPECT_EQ(image->h, kH);

  // Regions: the sky, the plank, the big fruit's body, the small one in front, the panel.
  const int ppu = kH / 10;
  const struct {
    const char* what;
    int x, y;
    Pixel expected;
  } regions[] = {
      {"sky", 20, 300, {191, 230, 255, 255}},
      {"plank", kW / 2, kH / 2 - static_cast<int>(3.3f * ppu), {0x8a, 0x5a, 0x2b, 255}},
      {"big fruit",
       kW / 2 - ppu - 10,
       kH / 2 - static_cast<int>(2.1f * ppu) - 20,
       {0xe0, 0x30, 0x2a, 255}},
      {"small fruit",
       kW / 2 + static_cast<int>(1.2f * ppu),
       kH / 2 - static_cast<int>(2.6f * ppu),
       {0x3c, 0xb0, 0x43, 255}},
      {"panel over sky", 20, kH - 40, {236, 248, 255, 255}},
  };
  for (const auto& region : regions) {
    SCOPED_TRACE(region.what);
    EXPECT_TRUE(Near(PngPixel(image, region.x, region.y), region.expected, 4));
    EXPECT_EQ(PngPixel(image, region.x, region.y), At(region.x, region.y));
  }
  // The label is dark on the light panel somewhere in the middle of it.
  int dark = 0;
  for (int x = 40; x < kW - 40; ++x) {
    for (int y = kH - 60; y < kH - 20; ++y)
      dark += PngPixel(image, x, y).r < 100;
  }
  EXPECT_GT(dark, 100);

  // Every pixel, not just the regions.
  const std::vector<uint8_t> frameBytes = frame->ReadPixels();
  ASSERT_EQ(frameBytes.size(), static_cast<size_t>(kW * kH * 4));
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  int differing = 0;
  for (int row = 0; row < kH; ++row) {
    differing += std::memcmp(static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch,
                             frameBytes.data() + row * kW * 4, kW * 4) != 0;
  }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST_F(ScreenshotTest, NothingDrawnOrNowhereToWriteIsAnErrorLine) {
  MemorySink log;
  auto fresh = FrameRenderer::CreateOffscreen(10, 10);
  EXPECT_FALSE(fresh->SaveScreenshot(folder.Path("none.png")));
  EXPECT_TRUE(fresh->ReadPixels().empty());
  Draw();
  EXPECT_FALSE(frame->SaveScreenshot(folder.Path("no/such/folder/shot.png")));
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_EQ(FrameRenderer::CreateOffscreen(0, 10), nullptr);
  EXPECT_EQ(log.CountErrors(), 3);
}

// A real window on SDL's dummy video driver: the screenshot reads back the last frame
// even though it has been presented since. SDL's renderer rounds its blending a little
// differently from the offscreen compositor.
TEST_F(ScreenshotTest, AWindowsScreenshotIsItsLastFrame) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto windowed = FrameRenderer::CreateForWindow(window);
    ASSERT_NE(windowed, nullptr);
    EXPECT_EQ(windowed->Width(), kW);
    windowed->Draw(*scene);
    Draw();  // the same scene offscreen, to compare with
    const std::string path = OutputPath("render_window.png");
    ASSERT_TRUE(windowed->SaveScreenshot(path));
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr);
    for (auto [x, y] : {std::pair{20, 300}, {kW / 2, kH / 2 - 158}, {20, kH - 40}}) {
      EXPECT_TRUE(Near(PngPixel(image, x, y), At(x, y), 3)) << x << ", " << y;
    }
    EXPECT_TRUE(Near(windowed->PixelAt(20, 300), At(20, 300), 3));

    // Both draw the same picture.
    const std::vector<uint8_t> a = windowed->ReadPixels();
    const std::vector<uint8_t> b = frame->ReadPixels();
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
      for (size_t k = 0; k < 3; ++k) {
        if (std::abs(a[i + k] - b[i + k]) > 24) {
          ++differing;
          break;
        }
      }
    }
    // Only edges differ: the two sample turned pictures and round corners a little apart.
    EXPECT_LT(differing, kW * kH / 100);
    SDL_FreeSurface(image);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::test
