#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "support/changed_pixels.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A shop list: a 600 x 800 viewport (300 x 400 pixels, 280..680 high on screen) over a
// content column of rows 200 units high, anchored to the viewport's top.
class ScrollTest : public UiTest {
 protected:
  void Build(int rows) {
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      SceneObject& viewport = AddRect(s, "View", canvas, {600, 800});
      viewport.AddComponent<Image>();
      SceneObject& c = s.CreateObject("Content", &viewport);
      content = &c.AddComponent<UiRect>();
      content->SetAnchors({0, 1}, {1, 1});
      content->SetPivot({0.5f, 1});
      content->SetSizeDelta({0, 0});
      auto& column = c.AddComponent<VerticalLayout>();
      column.SetFitContent(true);
      column.SetControlChildSize(false, true);
      for (int i = 0; i < rows; ++i)
        AddButton(s, "Row" + std::to_string(i), c, {600, 200});
      view = &viewport.AddComponent<ScrollView>();
      view->SetContent(content);
    });
  }
  float ContentTop() { return content->ScreenRect().Top(); }
  void Drag(Vec2 from, Vec2 to) {
    Finger(TouchPhase::Began, from);
    Finger(TouchPhase::Moved, to);
    Finger(TouchPhase::Ended, to);
  }

  UiRect* content = nullptr;
  ScrollView* view = nullptr;
  static constexpr float kViewTop = 680;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsLimits) {
  Build(10);  // 2000 units of content: it can scroll 1200 units, 600 pixels
  ASSERT_FLOAT_EQ(ContentTop(), kViewTop);
  struct Step {
    const char* name;
    float dy;   // pixels the finger moves
    float top;  // the content's top afterwards
  };
  const Step steps[] = {
      {"up by 150", 150, kViewTop + 150},
      {"down by 50", -50, kViewTop + 100},
      {"down past the top", -400, kViewTop},
      {"up past the bottom", 900, kViewTop + 600},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Drag({270, 480}, {270, 480 + s.dy});
    EXPECT_NEAR(ContentTop(), s.top, 1e-3f);
  }
  EXPECT_NEAR(view->ScrollOffset(), 1200, 1e-2f);
  EXPECT_THAT(events, IsEmpty());  // drags are not clicks
}

TEST_F(ScrollTest, ContentShorterThanTheViewStaysAtTheTop) {
  Build(2);
  Drag({270, 600}, {270, 660});
  EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
  view->ScrollBy(100);
  EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
}

TEST_F(ScrollTest, ASmallWobbleIsStillAClick) {
  Build(10);
  Drag({270, 630}, {273, 636});  // Row0 spans 580..680
  EXPECT_THAT(events, ElementsAre("Row0.onClick"));
  EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
}

TEST_F(ScrollTest, RowsScrolledOutOfTheViewCannotBeTapped) {
  Build(10);
  Drag({270, 480}, {270, 680});  // Row0 now spans 780..880, above the view
  events.clear();
  Tap({270, 800});
  EXPECT_THAT(events, IsEmpty());
  Tap({270, 650});  // Row2 now spans 580..680
  EXPECT_THAT(events, ElementsAre("Row2.onClick"));
}

// A row half outside the view is tapped only where it shows: above the view the finger
// reaches what lies there, though the row comes later in draw order.
TEST_F(ScrollTest, ARowHalfOutsideTheViewIsTappedOnlyWhereItShows) {
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    AddButton(s, "Header", canvas, {600, 200}, {0, 500});  // 680..780 on screen
    SceneObject& viewport = AddRect(s, "View", canvas, {600, 800});
    SceneObject& c = s.CreateObject("Content", &viewport);
    content = &c.AddComponent<UiRect>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto& column = c.AddComponent<VerticalLayout>();
    column.SetFitContent(true);
    for (int i = 0; i < 10; ++i)
      AddButton(s, "Row" + std::to_string(i), c, {600, 200});
    view = &viewport.AddComponent<ScrollView>();
    view->SetContent(content);
  });
  view->ScrollBy(100);  // Row0 now spans 630..730, across the view's top at 680
  events.clear();
  Tap({270, 705});
  EXPECT_THAT(events, ElementsAre("Header.onClick"));
  events.clear();
  Tap({270, 655});
  EXPECT_THAT(events, ElementsAre("Row0.onClick"));
}

// A view over a coloured page, with one row across each of its edges: a face, a picture and a
// label each. Drawn offscreen, no pixel outside the view changes when the rows are shown.
TEST_F(ScrollTest, RowsAcrossTheViewsEdgesAreDrawnCutToIt) {
  SpriteLibrary sprites(FRUITBOX_ASSET_DIR "/sprites");
  std::vector<SceneObject*> rows;
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    AddImage(s, "Page", canvas, {1080, 1920}).SetColor({0.2f, 0.4f, 0.8f, 1});
    SceneObject& viewport = AddRect(s, "View", canvas, {600, 800});
    SceneObject& c = AddRect(s, "Content", viewport, {600, 800});
    viewport.AddComponent<ScrollView>().SetContent(c.GetComponent<UiRect>());
    // Across the top, the bottom, and the left edge.
    for (Vec2 at : {Vec2{0, 400}, Vec2{0, -400}, Vec2{-300, 0}}) {
      SceneObject& row = AddRect(s, "Row", c, {500, 160}, at);
      Image& face = row.AddComponent<Image>();
      face.SetColor({1, 0.9f, 0.6f, 1});
      face.SetCornerRadius(30);
      AddImage(s, "Icon", row, {150, 150}, {-150, 0}).SetSprite(sprites.Get("fruit_04"));
      Text& label = AddRect(s, "Label", row, {300, 150}, {100, 0}).AddComponent<Text>();
      label.SetText("MMMM");
      label.SetFontSize(120);
      label.SetColor({0.5f, 0, 0, 1});
      rows.push_back(&row);
    }
  });
  auto renderer = FrameRenderer::CreateOffscreen(screenWidth, screenHeight);
  ASSERT_TRUE(renderer);
  auto draw = [&](bool shown) {
    for (SceneObject* row : rows)
      row->SetActive(shown);
    renderer->Draw(scene());
    return renderer->ReadPixels();
  };
  const std::vector<uint8_t> page = draw(false);
  const std::vector<uint8_t> shown = draw(true);
  ASSERT_EQ(page.size(), shown.size());
  // The view is 300 x 400 pixels about the screen's centre: 120..420 across, 280..680 up.
  ChangedPixels changed =
      CountChangedPixels(page, shown, screenWidth, screenHeight, {120, 280, 420, 680});
  EXPECT_EQ(changed.outside, 0);
  EXPECT_GT(changed.inside, 3 * 50 * 80);  // every row shows at least a quarter of itself
}

}  // namespace
}  // namespace engine::test
