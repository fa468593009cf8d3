#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class RasterTest : public RenderTest {};

TEST_F(RasterTest, ARasterisedSvgHasItsColourAtTheCentreAndItsShapeAtTheEdges) {
  AddCamera();  // 20 pixels a unit
  SpriteRenderer& ball = AddSprite("Ball", WriteSprite("ball", CircleSvg("#30c060")));
  ball.Owner().SetLocalScale({4, 4, 1});  // 80 pixels across
  Draw();
  EXPECT_TRUE(Near(At(60, 100), {0x30, 0xc0, 0x60, 255}));
  EXPECT_TRUE(Near(At(60, 138), {0x30, 0xc0, 0x60, 255}));  // just inside the top
  EXPECT_TRUE(Near(At(24, 64), kBlack));                    // the square's corner
  EXPECT_EQ(frame->Stats().spriteRasters, 1);
}

TEST_F(RasterTest, AStretchedSpriteIsRasterisedAtTheShapeItIsDrawn) {
  AddCamera();
  // A 2:1 picture drawn 1 x 4 units: its halves are 10 x 80 pixels each, corner to corner.
  SpriteRenderer& r = AddSprite("Tall", WriteSprite("halves", HalvesSvg(200, 100)));
  r.SetDrawSize({1, 4});
  r.Owner().SetLocalScale({2, 1, 1});
  Draw();
  for (int y : {61, 100, 139}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(Near(At(41, y), kRed));
    EXPECT_TRUE(Near(At(58, y), kRed));
    EXPECT_TRUE(Near(At(62, y), kBlue));
    EXPECT_TRUE(Near(At(79, y), kBlue));
  }
  EXPECT_TRUE(Near(At(60, 141), kBlack));
}

TEST_F(RasterTest, TheSameSizeIsRasterisedOnceAndANewScreenSizeRasterisesAgain) {
  AddCamera();
  AddSprite("A", WriteSprite("ball", CircleSvg("#ff0000")), {-1, 0});
  AddSprite("B", sprites.Get("ball"), {1, 0});  // same sprite and size: one texture
  Draw();
  Draw();
  EXPECT_EQ(frame->Stats().spriteRasters, 1);
  EXPECT_EQ(frame->CachedSprites(), 1u);

  // The world keeps its height on screen, so a taller frame draws the sprite bigger.
  frame->Resize(240, 400);
  Draw();
  EXPECT_EQ(frame->Stats().spriteRasters, 2);
  EXPECT_EQ(frame->Width(), 240);
  EXPECT_TRUE(Near(At(120 - 40, 200), kRed));
}

TEST_F(RasterTest, TheCacheIsBoundedAndEvictsTheLeastRecentlyUsed) {
  AddCamera();
  frame->SetCacheLimits(2, 16);
  const Sprite* ball = WriteSprite("ball", CircleSvg("#ff0000"));
  SpriteRenderer& r = AddSprite("Ball", ball);
  long rasters = 0;
  auto drawAt = [&](float scale) {
    r.Owner().SetLocalScale({scale, scale, 1});
    Draw();
    rasters = frame->Stats().spriteRasters;
  };
  drawAt(1);  // A
  drawAt(2);  // B
  drawAt(1);  // A again: cached, and now the most recent
  EXPECT_EQ(rasters, 2);
  drawAt(3);  // C evicts B
  EXPECT_EQ(frame->CachedSprites(), 2u);
  drawAt(1);
  EXPECT_EQ(rasters, 3);
  drawAt(2);
  EXPECT_EQ(rasters, 4);
}

TEST_F(RasterTest, ARotatedSpriteIsDrawnTurned) {
  AddCamera();
  SpriteRenderer& r = AddSprite("Bar", WriteSprite("bar", FilledSvg("#ffffff", 400, 50)));
  r.Owner().SetRotation(90);  // 4 x 0.5 units, standing upright
  Draw();
  EXPECT_TRUE(Near(At(60, 100 + 35), kWhite));
  EXPECT_TRUE(Near(At(60, 100 - 35), kWhite));
  EXPECT_TRUE(Near(At(60 + 35, 100), kBlack));
}

TEST_F(RasterTest, ASpriteTurnedAHairFromUprightIsDrawnWhole) {
  // A resting physics body leaves such angles; the span of a nearly flat turn lies far
  // outside int and must still cover the whole sprite.
  AddCamera();
  SpriteRenderer& r = AddSprite("Bar", WriteSprite("bar", FilledSvg("#ffffff", 400, 50)));
  r.Owner().SetRotation(6e-8f);
  Draw();
  EXPECT_TRUE(Near(At(60 - 35, 100), kWhite));
  EXPECT_TRUE(Near(At(60 + 35, 100), kWhite));
  EXPECT_TRUE(Near(At(60, 100 + 35), kBlack));
}

TEST_F(RasterTest, ATurnedSpriteDrawsTheSameWhenItsTurnIsKept) {
  // The offscreen frame keeps a turn drawn twice; the kept picture gives the same pixels.
  AddCamera();
  const Sprite* halves = WriteSprite("halves", HalvesSvg(200, 100));
  SpriteRenderer& turned = AddSprite("Turned", halves, {-1, 1.3f});
  turned.Owner().SetRotation(33);
  turned.SetColor({1, 1, 1, 0.6f});
  SpriteRenderer& mirrored = AddSprite("Mirrored", halves, {0.7f, -1.1f});
  mirrored.Owner().SetRotation(-120);
  mirrored.Owner().SetLocalScale({-1.3f, 1, 1});
  Draw();
  const std::vector<uint8_t> first = frame->ReadPixels();
  for (int i = 0; i < 2; ++i) {
    Draw();
    EXPECT_EQ(frame->ReadPixels(), first) << "frame " << i + 2;
  }
  // 10 pixels into the red half, turned 33 degrees about the centre (40, 126), at 60 %.
  EXPECT_TRUE(Near(At(32, 121), {153, 0, 0, 255}, 6));
}

TEST_F(RasterTest, OffScreenSpritesAreNotRasterisedAndTinySpritesAreSkipped) {
  AddCamera();
  const Sprite* ball = WriteSprite("ball", CircleSvg("#ff0000"));
  AddSprite("Far", ball, {50, 0});
  AddSprite("Dust", ball, {0, 0}).Owner().SetLocalScale({0.01f, 0.01f, 1});
  Draw();
  EXPECT_EQ(frame->Stats().spriteRasters, 0);
  EXPECT_EQ(frame->Stats().itemsDrawn, 0);
}

TEST_F(RasterTest, ASpriteWhoseFileIsGoneIsOneErrorLineNotOneAFrame) {
  AddCamera();
  static const Sprite lost{"lost", "/nonexistent/lost.svg", {1, 1}, {0.5f, 0.5f}, 1};
  AddSprite("Lost", &lost);
  AddSprite("Fine", WriteSprite("ball", CircleSvg("#ff0000")), {0, 2});
  MemorySink log;
  Draw();
  Draw();
  Draw();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("/nonexistent/lost.svg"));
  EXPECT_TRUE(Near(At(60, 140), kRed));
}

TEST_F(RasterTest, UiSpritesFitTheirBoxWhenTheyKeepTheirAspect) {
  DrawItem icon;
  icon.kind = DrawItem::Kind::Sprite;
  icon.key = {DrawSpace::Screen, 0, 0};
  icon.sprite = WriteSprite("halves", HalvesSvg(200, 100));
  icon.center = {60, 100};
  icon.size = {100, 100};
  icon.preserveAspect = true;  // drawn 100 x 50
  Object("Icon").AddComponent<ItemSource>(std::vector{icon});
  Draw();
  EXPECT_TRUE(Near(At(15, 100), kRed));
  EXPECT_TRUE(Near(At(105, 120), kBlue));
  EXPECT_TRUE(Near(At(60, 130), kBlack));
  EXPECT_TRUE(Near(At(60, 70), kBlack));
}

}  // namespace
}  // namespace engine::test
