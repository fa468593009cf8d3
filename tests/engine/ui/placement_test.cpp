/*
 * Checks where UI boxes end up on screen and in the world. Each test builds a scene inside Load,
 * then compares computed rects with numbers worked out by hand, in pixels with the origin at the
 * bottom left and y pointing up. A canvas sets the scale, and each object below it derives its
 * rect from its parent's, so an error high in the tree shows in the children too. The world canvas
 * test goes through Draw instead, because its items are measured in world units.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/placement.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Scaling and pivot arithmetic leave rounding errors, so each side may differ by a thousandth of a
// unit.
void ExpectRect(const FloatRect& actual, const FloatRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

using PlacementTest = UiTest;

// The reference layout (1080 x 1920) must stay whole on screen: a tall window matches its
// width, a square one its height, and the canvas grows along the other axis.
TEST_F(PlacementTest, ScreenCanvasScalesToKeepTheReferenceLayoutOnScreen) {
  // One window size and one box. Position and size are in canvas units, while the expected rect is
  // in pixels.
  struct Case {
    const char* name;
    int width, height;
    float scale;
    Vec2 anchor, pivot, position, size;
    FloatRect expected;  // pixels
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1080 x 1080 that is min(1,
  // 0.5625), so a 200 x 100 box becomes 112.5 x 56.25 pixels, and centred it starts at 540 - 56.25
  // = 483.75 across and 540 - 28.125 = 511.875 up.
  const Case cases[] = {
      {"540x960, centred",
       540,
       960,
       0.5f,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {220, 455, 100, 50}},
      {"540x960, top-right corner",
       540,
       960,
       0.5f,
       {1, 1},
       {1, 1},
       {0, 0},
       {100, 100},
       {490, 910, 50, 50}},
      {"540x960, bottom-left, offset",
       540,
       960,
       0.5f,
       {0, 0},
       {0, 0},
       {40, 20},
       {100, 100},
       {20, 10, 50, 50}},
      {"1080x1080, centred",
       1080,
       1080,
       0.5625f,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {483.75f, 511.875f, 112.5f, 56.25f}},
      {"1080x1080, top-right corner",
       1080,
       1080,
       0.5625f,
       {1, 1},
       {1, 1},
       {0, 0},
       {100, 100},
       {1023.75f, 1023.75f, 56.25f, 56.25f}},
      {"1080x1080, the top of the reference layout is the top of the window",
       1080,
       1080,
       0.5625f,
       {0.5f, 1},
       {0.5f, 1},
       {0, 0},
       {1080, 1920},
       {236.25f, 0, 607.5f, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screenWidth = c.width;
    screenHeight = c.height;
    SceneObject* box = nullptr;
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      box = &AddRect(s, "Box", canvas, c.size, c.position, c.anchor);
      // AddRect takes a single anchor point and no pivot. With the pivot equal to a corner anchor,
      // the box lies inside the window, touching that corner.
      box->GetComponent<UiRect>()->SetPivot(c.pivot);
    });
    EXPECT_FLOAT_EQ(scene().Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(), c.scale);
    // The component, the lookup of one object and the map of the whole scene must all give the
    // same rect.
    ExpectRect(box->GetComponent<UiRect>()->ScreenRect(), c.expected);
    ExpectRect(*ui.FindScreenRect(*box), c.expected);
    ExpectRect(ui.ScreenRects(scene()).at(box), c.expected);
  }
}

TEST_F(PlacementTest, AnchorsPivotAndScalePlaceChildrenInTheirParent) {
  SceneObject* panel = nullptr;
  SceneObject* bar = nullptr;
  SceneObject* badge = nullptr;
  SceneObject* plain = nullptr;
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    panel = &AddRect(s, "Panel", canvas, {400, 600}, {100, 0});  // 440..840 x 660..1260
    // Bar is built by hand because it needs two different anchors.
    bar = &s.CreateObject("Bar", panel);
    auto& r = bar->AddComponent<UiRect>();
    r.SetAnchors({0, 1}, {1, 1});  // stretched along the panel's top
    r.SetPivot({0.5f, 1});
    // With stretched anchors the size delta is added to the parent's width: 400 - 20 = 380. The
    // pivot splits the missing 20 evenly, so the bar starts at 440 + 10 = 450, and its top stays
    // at 1260.
    r.SetSizeDelta({-20, 50});
    // The panel's top-right corner is (840, 1260). The offset moves the badge's own corner to
    // (830, 1250), and 40 units less each way gives (790, 1210).
    badge = &AddRect(s, "Badge", *panel, {40, 40}, {-10, -10}, {1, 1});
    badge->GetComponent<UiRect>()->SetPivot({1, 1});
    plain = &s.CreateObject("Plain", panel);  // no UiRect: fills the parent
  });
  Vec2 screen{1080, 1920};  // scale 1: canvas units are pixels
  ExpectRect(panel->GetComponent<UiRect>()->ScreenRect(screen), {440, 660, 400, 600});
  ExpectRect(bar->GetComponent<UiRect>()->ScreenRect(screen), {450, 1210, 380, 50});
  ExpectRect(badge->GetComponent<UiRect>()->ScreenRect(screen), {790, 1210, 40, 40});
  ExpectRect(ResolvePlacement(*plain, screen)->Rect(), {440, 660, 400, 600});

  // Children follow their parent; the parent's scale scales them about its pivot.
  panel->GetComponent<UiRect>()->SetAnchoredPosition({0, 0});
  // About the centre (540, 960) the panel shrinks to 200 x 300. The badge's offset shrinks as well
  // as its size: 640 - 5 - 20 = 615 across and 1110 - 5 - 20 = 1085 up.
  panel->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(panel->GetComponent<UiRect>()->ScreenRect(screen), {440, 810, 200, 300});
  ExpectRect(badge->GetComponent<UiRect>()->ScreenRect(screen), {615, 1085, 20, 20});
}

TEST_F(PlacementTest, ObjectsUnderNoCanvasHaveNoRect) {
  SceneObject* loose = nullptr;
  Load([&](Scene& s) {
    loose = &s.CreateObject("Loose");
    loose->AddComponent<UiRect>();
    loose->AddComponent<Image>();
  });
  // The two calls report a missing rect differently: the lookup gives an empty result, the
  // component an all-zero rect.
  EXPECT_FALSE(ui.FindScreenRect(*loose));
  EXPECT_EQ(loose->GetComponent<UiRect>()->ScreenRect(), FloatRect{});
  EXPECT_TRUE(Draw().empty());
}

// The score popup: a world canvas placed at a world position with a scale of 0.01.
TEST_F(PlacementTest, WorldCanvasRectsAreInWorldUnits) {
  SceneObject* popup = nullptr;
  Load([&](Scene& s) {
    popup = &s.CreateObject("Popup");
    SceneObject& canvasObject = s.CreateObject("Canvas", popup);
    canvasObject.AddComponent<Canvas>().SetMode(Canvas::Mode::World);
    canvasObject.AddComponent<UiRect>().SetSizeDelta({200, 100});
    // The scale turns 200 x 100 canvas units into 2 x 1 world units, and font size 50 into 0.5.
    canvasObject.SetLocalScale({0.01f, 0.01f, 0.01f});
    Text& t = AddRect(s, "Label", canvasObject, {200, 100}).AddComponent<Text>();
    t.SetText("+12");
    t.SetFontSize(50);
  });
  // The parent moves after loading, so the drawn centre must follow its present position.
  popup->SetPosition({2, 3, 0});
  std::vector<DrawItem> items = Draw();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].key.space, DrawSpace::World);
  EXPECT_NEAR(items[0].center.x, 2, 1e-5f);
  EXPECT_NEAR(items[0].center.y, 3, 1e-5f);
  EXPECT_NEAR(items[0].size.x, 2, 1e-5f);
  EXPECT_NEAR(items[0].size.y, 1, 1e-5f);
  EXPECT_NEAR(items[0].fontSize, 0.5f, 1e-6f);

  // Its screen rect needs the camera.
  SceneObject& label = *scene().Find("Label");
  EXPECT_FALSE(ui.FindScreenRect(label));
  // The label covers 1..3 by 2.5..3.5 in the world, so this mapping gives a rect from (100, 250)
  // to (300, 350).
  ui.SetWorldToScreen([](Vec2 w) { return Vec2{w.x * 100, w.y * 100}; });
  ExpectRect(*ui.FindScreenRect(label), {100, 250, 200, 100});
  // Not a tap target without the camera's help either way.
  EXPECT_EQ(ui.HitTest(scene(), {200, 300}), nullptr);
}

}  // namespace
}  // namespace engine::test
