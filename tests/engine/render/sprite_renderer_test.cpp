/*
 * Checks that a SpriteRenderer's world bounds and the pixels it draws agree. The box is the
 * sprite's size, or the draw size if one is set, times the world scale, laid around the pivot and
 * then turned. The pixel tests add a camera, draw a frame and sample colours at bottom-left based
 * coordinates, where the world origin falls on pixel (60, 100).
 */
#include <nlohmann/json.hpp>

#include "render_fixture.h"

namespace engine::test {
namespace {

class SpriteRendererTest : public RenderTest {
 protected:
  // A 2 x 1 unit sprite (a 200 x 100 view box).
  const Sprite* Wide() { return WriteSprite("wide", HalvesSvg(200, 100)); }
};

void ExpectBounds(const Bounds& actual, Bounds expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-4);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-4);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-4);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-4);
}

TEST_F(SpriteRendererTest, BoundsFollowTheWorldScaleAndThePivot) {
  SpriteRenderer& r = AddSprite("Fruit", Wide(), {1, 1});
  SceneObject& fruit = r.Owner();
  ExpectBounds(r.Bounds(), {{0, 0.5f}, {2, 1.5f}});

  // The 2 x 1 sprite becomes 3 x 3 around its centre at (1, 1), so it runs from -0.5 to 2.5 both
  // ways.
  fruit.SetLocalScale({1.5f, 3, 1});
  ExpectBounds(r.Bounds(), {{-0.5f, -0.5f}, {2.5f, 2.5f}});

  // The parent's scale counts too; a pivot at the bottom centre stands the box on the point.
  SceneObject& parent = Object("Parent");
  parent.SetLocalScale({2, 2, 1});
  fruit.SetParent(&parent, false);
  fruit.SetLocalPosition({0.5f, 0.5f, 0});
  fruit.SetLocalScale({1, 1, 1});
  // The parent's scale of 2 puts the object at (1, 1) and makes the box 4 x 2. With the pivot at
  // the bottom centre it covers x -1 to 3 and y 1 to 3.
  sprites.SetPivot("wide", {0.5f, 0});
  ExpectBounds(r.Bounds(), {{-1, 1}, {3, 3}});

  // The draw size replaces the sprite's own 2 x 1 but is still scaled by the parent, giving 2 x 2.
  r.SetDrawSize({1, 1});
  ExpectBounds(r.Bounds(), {{0, 1}, {2, 3}});
}

TEST_F(SpriteRendererTest, BoundsOfARotatedSpriteAreTheTurnedBoxsExtent) {
  SpriteRenderer& r = AddSprite("Fruit", Wide(), {0, 0});
  r.Owner().SetRotation(90);
  ExpectBounds(r.Bounds(), {{-0.5f, -1}, {0.5f, 1}});
  r.Owner().SetRotation(45);
  const float e = 1.5f / std::sqrt(2.0f);  // (2 + 1) / 2 * cos 45
  ExpectBounds(r.Bounds(), {{-e, -e}, {e, e}});
  // Mirrored by a negative scale: the same box.
  r.Owner().SetLocalScale({-1, 1, 1});
  ExpectBounds(r.Bounds(), {{-e, -e}, {e, e}});
}

TEST_F(SpriteRendererTest, WithoutASpriteBoundsAreItsPositionAndNothingIsDrawn) {
  SpriteRenderer& r = AddSprite("Empty", nullptr, {2, 3});
  // With a camera present, the zero count can only come from the missing sprite.
  AddCamera();
  ExpectBounds(r.Bounds(), {{2, 3}, {2, 3}});
  Draw();
  EXPECT_EQ(frame->Stats().itemsDrawn, 0);
}

TEST_F(SpriteRendererTest, DrawsWhereItsBoundsSayOnTheScreen) {
  Camera& camera = AddCamera();  // 20 pixels a unit
  SpriteRenderer& r = AddSprite("Fruit", Wide(), {-1, 2});
  sprites.SetPivot("wide", {0, 0});  // bottom-left corner at the object
  r.Owner().SetLocalScale({1, 2, 1});
  Draw();
  // Two units square is 40 pixels, starting at (60 - 20, 100 + 40). The samples sit 2 pixels
  // inside or outside an edge, clear of its blended pixels.
  const Bounds box = camera.WorldToScreenRect(r.Bounds(), kWidth, kHeight);
  ExpectBounds(box, {{40, 140}, {80, 180}});
  EXPECT_TRUE(Near(At(42, 142), kRed));   // left half of the picture
  EXPECT_TRUE(Near(At(78, 178), kBlue));  // right half
  EXPECT_TRUE(Near(At(38, 160), kBlack));
  EXPECT_TRUE(Near(At(60, 138), kBlack));
}

TEST_F(SpriteRendererTest, ANegativeScaleMirrorsAndTheTintColoursTheSprite) {
  AddCamera();
  SpriteRenderer& r = AddSprite("Fruit", Wide(), {0, 0});
  r.Owner().SetLocalScale({-1, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(45, 100), kBlue));
  EXPECT_TRUE(Near(At(75, 100), kRed));

  // A white sprite takes the tint; alpha is its opacity over the black background.
  SpriteRenderer& w = AddSprite("White", WriteSprite("white", FilledSvg("#ffffff")), {0, -3});
  // Half opacity over black halves each channel: red 255 to about 128, green 128 to about 64.
  w.SetColor({1, 0.5f, 0, 0.5f});
  Draw();
  EXPECT_TRUE(Near(At(60, 40), {128, 64, 0, 255}));
}

TEST_F(SpriteRendererTest, ADrawScaleShrinksThePictureAboutItsPivotButNotItsBounds) {
  AddCamera();
  SpriteRenderer& r = AddSprite("Fruit", Wide(), {0, 0});
  // The 40 x 20 pixel picture shrinks to 20 x 10, covering x 50 to 70 and y 95 to 105.
  r.SetDrawScale(0.5f);
  Draw();
  ExpectBounds(r.Bounds(), {{-1, -0.5f}, {1, 0.5f}});
  EXPECT_TRUE(Near(At(52, 100), kRed));
  EXPECT_TRUE(Near(At(68, 100), kBlue));
  EXPECT_TRUE(Near(At(45, 100), kBlack));  // inside the bounds, outside the shrunk picture
  EXPECT_TRUE(Near(At(60, 92), kBlack));
}

TEST_F(SpriteRendererTest, DumpShowsTheSpriteNameAndColour) {
  SpriteRenderer& r = AddSprite("Fruit", Wide());
  // These fractions are exact in binary, so the dumped text has no rounding digits. The expected
  // text also needs sprite ahead of color, so Json must keep insertion order.
  r.SetColor({1, 0.5f, 0.25f, 0.75f});
  Json out = Json::object();
  r.DumpState(out);
  EXPECT_EQ(out.dump(), R"({"sprite":"wide","color":[1.0,0.5,0.25,0.75]})");
  r.SetSprite(nullptr);
  Json empty = Json::object();
  r.DumpState(empty);
  EXPECT_TRUE(empty["sprite"].is_null());
}

}  // namespace
}  // namespace engine::test
