/*
 * Checks text drawing by reading the frame back. Show makes one item the label's whole list and
 * draws, then LitPixels finds the box around the bright pixels, which the tests compare with the
 * place and size the text should have. Other tests watch the renderer's count of text renders, to
 * see when a texture is reused, or the error lines when no font can be opened.
 */
#include <SDL2/SDL_ttf.h>

#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// The box of lit pixels in a region of the frame, origin bottom-left; empty when none.
struct Lit {
  // The minimums start above and the maximums below any pixel position, so the first lit pixel
  // sets all four.
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  bool Empty() const { return maxX < 0; }
  // Both ends count: pixels 50 to 59 are 10 wide. For an empty box the result is negative, so
  // check Empty first.
  int Width() const { return maxX - minX + 1; }
  int Height() const { return maxY - minY + 1; }
};

class TextDrawingTest : public RenderTest {
 protected:
  TextDrawingTest() {
    frame->Resize(kW, kH);
    // Points into the scene, which owns the component; the fixture must not delete it.
    label = &Object("Label").AddComponent<ItemSource>();
  }

  Lit LitPixels() {
    Lit lit;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Pixel p = At(x, y);
        // The sum runs to 765. One full channel, 255, is enough to count, so pure red or green is
        // lit while faint glyph edges are not.
        if (p.r + p.g + p.b < 200) continue;
        lit.minX = std::min(lit.minX, x);
        lit.maxX = std::max(lit.maxX, x);
        lit.minY = std::min(lit.minY, y);
        lit.maxY = std::max(lit.maxY, y);
      }
    }
    return lit;
  }

  void Show(DrawItem item) {
    label->items = {std::move(item)};
    Draw();
  }

  static constexpr int kW = 400;
  static constexpr int kH = 200;
  ItemSource* label = nullptr;
};

TEST_F(TextDrawingTest, TheDefaultFontHasChineseAndEnglish) {
  const std::string path = FontSet::FindDefault();
  ASSERT_FALSE(path.empty());
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
  ASSERT_NE(font, nullptr);
  for (Uint32 ch : {U'分', U'数', U'S', U'3'})
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << ch;
  // The font has to be closed before TTF_Quit shuts down the library it came from.
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST_F(TextDrawingTest, AlignmentPlacesTheTextInsideItsBox) {
  // A 300 x 120 box centred at (200, 100): left 50, right 350, bottom 40, top 160.
  // Each case: the alignment, then where the lit pixels' box must sit (x: its left, centre
  // or right; y: its top, middle or bottom).
  struct Case {
    TextAlign align;
    TextVAlign valign;
    double x;
    double y;
  };
  // Each case changes both axes at once, so three cases cover three horizontal and three vertical
  // alignments.
  for (Case c : {Case{TextAlign::Left, TextVAlign::Top, 50, 160},
                 Case{TextAlign::Center, TextVAlign::Middle, 200, 100},
                 Case{TextAlign::Right, TextVAlign::Bottom, 350, 40}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    DrawItem item = TextItem("分数 Score 123", {200, 100}, {300, 120}, 24);
    item.align = c.align;
    item.valign = c.valign;
    Show(item);
    const Lit lit = LitPixels();
    ASSERT_FALSE(lit.Empty());
    EXPECT_GT(lit.Width(), 100);
    EXPECT_LT(lit.Height(), 30);
    const double x = c.align == TextAlign::Left    ? lit.minX
                     : c.align == TextAlign::Right ? lit.maxX
                                                   : (lit.minX + lit.maxX) / 2.0;
    // The frame's origin is at the bottom, so the top of the text is its largest y.
    const double y = c.valign == TextVAlign::Top      ? lit.maxY
                     : c.valign == TextVAlign::Bottom ? lit.minY
                                                      : (lit.minY + lit.maxY) / 2.0;
    EXPECT_NEAR(x, c.x, 4);
    // The font's line box reaches a little above and below the glyphs.
    EXPECT_NEAR(y, c.y, 7);
  }
}

TEST_F(TextDrawingTest, WrappingBreaksLinesInsideTheBoxWidth) {
  // Without wrapping the line is expected to run past the 120 pixel box, neither cut nor broken.
  // That makes it the measure for the wrapped text.
  DrawItem item =
      TextItem("Merge two fruits of a kind 合成两个相同的水果", {200, 100}, {120, 180}, 20);
  Show(item);
  const Lit oneLine = LitPixels();
  item.wrap = true;
  Show(item);
  const Lit wrapped = LitPixels();
  EXPECT_GT(oneLine.Width(), 120);
  EXPECT_LE(wrapped.Width(), 120);
  EXPECT_GT(wrapped.Height(), 2 * oneLine.Height());
  // Line breaks in the text always count.
  Show(TextItem("一\n二\n三", {200, 100}, {0, 0}, 20));
  EXPECT_GT(LitPixels().Height(), 50);
}

TEST_F(TextDrawingTest, ATextIsRenderedAgainOnlyWhenItsTextOrSizeChanges) {
  // The count runs on across draws, so it stays at 1 after the second Show and rises by one for
  // each new text or size.
  Show(TextItem("Score 1", {200, 100}, {300, 60}, 24));
  Show(TextItem("Score 1", {210, 90}, {300, 60}, 24));  // moved: same texture
  EXPECT_EQ(frame->Stats().textRenders, 1);
  Show(TextItem("Score 2", {200, 100}, {300, 60}, 24));
  EXPECT_EQ(frame->Stats().textRenders, 2);
  Show(TextItem("Score 2", {200, 100}, {300, 60}, 30));
  EXPECT_EQ(frame->Stats().textRenders, 3);

  // A new colour or opacity is a tint of the same texture.
  const Lit lit = LitPixels();
  Show(TextItem("Score 2", {200, 100}, {300, 60}, 30, {1, 0, 0, 1}));
  EXPECT_EQ(frame->Stats().textRenders, 3);
  bool red = false;
  // Searches the box of the white text, as a tint does not move the glyphs. One nearly pure red
  // pixel is enough, because blended edges are darker.
  for (int x = lit.minX; x <= lit.maxX && !red; ++x) {
    for (int y = lit.minY; y <= lit.maxY && !red; ++y)
      red = Near(At(x, y), kRed, 10);
  }
  EXPECT_TRUE(red);
}

TEST_F(TextDrawingTest, WorldTextSizesFollowTheCamera) {
  Camera& camera = AddCamera({0, 0}, 5);  // 20 pixels a unit at 200 high
  DrawItem item = TextItem("Hi 你好", {0, 0}, {10, 4}, 1);
  // A world text is sized in units: 1 is 20 pixels at first and 40 once the orthographic size is
  // halved. The tolerance leaves room for whole-pixel glyph heights.
  item.key.space = DrawSpace::World;
  Show(item);
  const int near = LitPixels().Height();
  camera.SetOrthographicSize(2.5f);  // twice as close
  Show(item);
  const int close = LitPixels().Height();
  EXPECT_NEAR(close, 2 * near, 3);
}

TEST_F(TextDrawingTest, WithoutAFontTextsAreSkippedWithOneErrorLine) {
  MemorySink log;
  EXPECT_FALSE(frame->UseFont(folder.Path("missing.ttf")));
  folder.Write("broken.ttf", "not a font at all");
  EXPECT_FALSE(frame->UseFont(folder.Path("broken.ttf")));
  EXPECT_EQ(log.CountErrors(), 2);
  // The rect comes after the text, so it shows that a skipped text does not stop the rest of the
  // list. Its 10 x 10 lit box proves no glyph was drawn, and the second Draw that skipping adds no
  // error line per frame.
  label->items = {TextItem("Score 123", {200, 100}, {300, 60}, 24),
                  RectItem(DrawSpace::Screen, {20, 20}, {10, 10}, {0, 1, 0, 1})};
  Draw();
  Draw();
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_TRUE(Near(At(20, 20), kGreen));
  const Lit lit = LitPixels();  // only the rect
  EXPECT_EQ(lit.Width(), 10);
  EXPECT_EQ(lit.Height(), 10);
}

}  // namespace
}  // namespace engine::test
