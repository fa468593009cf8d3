/*
 * Checks which drawing ends up on top by drawing small scenes offscreen and reading back single
 * pixels. Each test gives scene objects an ItemSource holding fixed drawings, calls Draw, and
 * compares pixels through Near. The parameterised cases vary the sort key: space, layer, order
 * and, for equal keys, submission order. The plain tests on the same fixture cover the hierarchy
 * walk, hidden and failing drawables, a scene without a camera, and the shape of rounded and
 * turned rectangles.
 */
#include <stdexcept>

#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

struct OrderCase {
  // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::vector<DrawItem> items;  // submitted in this order, one object each
  Pixel expected;               // at the centre, where all of them overlap
};

// Every item covers the middle of the screen: world items are 4 x 4 units around the
// camera's centre, screen items 40 x 40 pixels around the screen's centre.
DrawItem World(Color color, int layer, int order = 0) {
  return RectItem(DrawSpace::World, {0, 0}, {4, 4}, color, layer, order);
}
DrawItem Screen(Color color, int layer, int order = 0) {
  // The centre is half of the fixture's 120 x 200 frame, so a change of kWidth or kHeight must be
  // followed here and in the pixels read below.
  return RectItem(DrawSpace::Screen, {60, 100}, {40, 40}, color, layer, order);
}

// Serves both TEST_P and TEST_F; GetParam may be called in the TEST_P body alone, as a TEST_F has
// no parameter.
class DrawOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, TopmostDrawingShowsAtTheCentre) {
  AddCamera();
  int index = 0;
  for (const DrawItem& item : GetParam().items) {
    // One object for each item, so that submission order is the order in which the objects were
    // created.
    Object("Item" + std::to_string(index++)).AddComponent<ItemSource>(std::vector{item});
  }
  Draw();
  EXPECT_TRUE(Near(At(60, 100), GetParam().expected));
}

// In the cases with differing keys the expected winner is submitted first, so a renderer that drew
// in plain submission order would fail them. With equal keys the last one submitted wins instead.
// LayerBeforeOrder pits layer 1, order -50 against layer 0, order 50: the layer decides before the
// order is looked at.
INSTANTIATE_TEST_SUITE_P(
    Keys, DrawOrderTest,
    ::testing::Values(
        OrderCase{"LaterLayerCoversEarlier", {World(kRedColor, 2), World(kGreenColor, 1)}, kRed},
        OrderCase{"NegativeLayerIsUnder", {World(kGreenColor, 0), World(kRedColor, -1)}, kGreen},
        OrderCase{"ScreenOverWorld", {Screen(kBlueColor, -100), World(kRedColor, 100)}, kBlue},
        OrderCase{"OrderWithinLayer",
                  {World(kRedColor, 3, 5), World(kGreenColor, 3, 1), World(kBlueColor, 3, -2)},
                  kRed},
        OrderCase{"LayerBeforeOrder", {World(kRedColor, 1, -50), World(kGreenColor, 0, 50)}, kRed},
        OrderCase{"EqualKeysKeepSubmissionOrder",
                  {Screen(kGreenColor, 0), Screen(kBlueColor, 0), Screen(kRedColor, 0)},
                  kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrderTest, HierarchyOrderIsSubmissionOrder) {
  // A child submits after its parent and before the parent's next sibling.
  SceneObject& parent = Object("Parent");
  parent.AddComponent<ItemSource>(std::vector{Screen(kRedColor, 0)});
  Object("Sibling").AddComponent<ItemSource>(std::vector{Screen(kBlueColor, 0)});
  scene->CreateObject("Child", &parent)
      .AddComponent<ItemSource>(std::vector{Screen(kGreenColor, 0)});
  Draw();
  // Creation order would end with green, as Child is made last. The walk submits red, green, blue,
  // and with equal keys the last one covers the others.
  EXPECT_TRUE(Near(At(60, 100), kBlue));
}

TEST_F(DrawOrderTest, InactiveObjectsAndDisabledComponentsDrawNothing) {
  Object("Base").AddComponent<ItemSource>(std::vector{Screen(kGreenColor, 0)});
  SceneObject& hidden = Object("Hidden");
  // The hidden items sit on layers 1 to 3, above the green base, so one that was drawn by mistake
  // would change the pixel as well as the count.
  hidden.AddComponent<ItemSource>(std::vector{Screen(kRedColor, 1)});
  scene->CreateObject("UnderHidden", &hidden)
      .AddComponent<ItemSource>(std::vector{Screen(kRedColor, 2)});
  hidden.SetActive(false);
  Object("Disabled").AddComponent<ItemSource>(std::vector{Screen(kBlueColor, 3)}).SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(At(60, 100), kGreen));
  EXPECT_EQ(frame->Stats().itemsDrawn, 1);
}

// Fails on each submission, before it has added anything to the list.
class Throwing : public Component, public Drawable {
 public:
  void Submit(DrawList&, const DrawContext&) const override {
    throw std::runtime_error("broken drawable");
  }
};

TEST_F(DrawOrderTest, AFailingDrawableIsOneErrorLineAndTheRestIsDrawn) {
  MemorySink log;
  Object("Before").AddComponent<ItemSource>(std::vector{Screen(kGreenColor, 0)});
  Object("Broken").AddComponent<Throwing>();
  // On a higher layer than Before, so blue at the centre proves that submission went on past the
  // exception.
  Object("After").AddComponent<ItemSource>(std::vector{Screen(kBlueColor, 1)});
  Draw();
  EXPECT_TRUE(Near(At(60, 100), kBlue));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("broken drawable"));
  EXPECT_TRUE(log.HasSubstring("Broken"));
}

TEST_F(DrawOrderTest, WorldDrawingsWithoutACameraAreSkippedWithOneErrorLine) {
  MemorySink log;
  Object("World").AddComponent<ItemSource>(std::vector{World(kRedColor, 0)});
  Object("Screen").AddComponent<ItemSource>(
      std::vector{RectItem(DrawSpace::Screen, {10, 10}, {10, 10}, kGreenColor)});
  Draw();
  // The second frame meets the same missing camera; the error count must still be 1 after it.
  Draw();
  EXPECT_TRUE(Near(At(60, 100), kBlack));
  EXPECT_TRUE(Near(At(10, 10), kGreen));
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(DrawOrderTest, TranslucentRectsBlendAndRoundedCornersStayEmpty) {
  // Covers x 10 to 110 and y 70 to 130. White at half opacity over black gives 127.5, hence 128.
  // The lower left corner's arc is centred on (30, 90) with radius 20; (12, 72) lies about 25.5
  // away from that, so it stays black.
  DrawItem rounded = RectItem(DrawSpace::Screen, {60, 100}, {100, 60}, {1, 1, 1, 0.5f});
  rounded.cornerRadius = 20;
  Object("Rounded").AddComponent<ItemSource>(std::vector{rounded});
  Draw();
  EXPECT_TRUE(Near(At(60, 100), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(At(60, 72), {128, 128, 128, 255}));   // inside, near the bottom edge
  EXPECT_TRUE(Near(At(12, 72), kBlack));                 // the rounded-off corner
  EXPECT_TRUE(Near(At(30, 100), {128, 128, 128, 255}));  // left edge, away from the corners
}

TEST_F(DrawOrderTest, RotatedRectTurnsCounterClockwise) {
  // A bar 80 wide and 10 high, turned 90 degrees, stands upright.
  DrawItem bar = RectItem(DrawSpace::Screen, {60, 100}, {80, 10}, kRedColor);
  bar.rotation = 90;
  Object("Bar").AddComponent<ItemSource>(std::vector{bar});
  Draw();
  EXPECT_TRUE(Near(At(60, 135), kRed));
  // The bar reached x = 100 before the turn, so this pixel would be red if the rotation were
  // ignored.
  EXPECT_TRUE(Near(At(90, 100), kBlack));

  // At 30 degrees its right end rises: counter-clockwise with y up.
  bar.rotation = 30;
  // The component holds its own copy of the bar, so changing the local one has no effect until it
  // is assigned again.
  scene->Find("Bar")->GetComponent<ItemSource>()->items = {bar};
  Draw();
  // 30 pixels right of the centre the bar's axis is 30 * tan(30°), about 17 pixels, higher. A
  // clockwise turn would swap the two results.
  EXPECT_TRUE(Near(At(60 + 30, 100 + 17), kRed));
  EXPECT_TRUE(Near(At(60 + 30, 100 - 17), kBlack));
}

}  // namespace
}  // namespace engine::test
