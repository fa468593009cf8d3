#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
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

}  // namespace
}  // namespace engine::test
