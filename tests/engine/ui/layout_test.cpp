#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

void ExpectRect(const FloatRect& actual, const FloatRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// Rects are checked on a 1080 x 1920 screen, where canvas units are pixels. The group is a
// 400 x 300 panel whose bottom-left corner is at (100, 200).
class LayoutTest : public UiTest {
 protected:
  template <class Group>
  Group& Build(std::vector<Vec2> childSizes) {
    Group* group = nullptr;
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      panel = &AddRect(s, "Panel", canvas, {400, 300}, {100, 200}, {0, 0});
      panel->GetComponent<UiRect>()->SetPivot({0, 0});
      group = &panel->AddComponent<Group>();
      children.clear();
      for (size_t i = 0; i < childSizes.size(); ++i) {
        // Their own anchors and positions are overridden by the group.
        children.push_back(
            &AddRect(s, "Child" + std::to_string(i), *panel, childSizes[i], {999, 999}, {1, 1}));
      }
    });
    return *group;
  }
  FloatRect RectOf(int i) {
    return children[static_cast<size_t>(i)]->GetComponent<UiRect>()->ScreenRect({1080, 1920});
  }

  SceneObject* panel = nullptr;
  std::vector<SceneObject*> children;
};

TEST_F(LayoutTest, VerticalLayoutStacksFromTheTop) {
  auto& group = Build<VerticalLayout>({{100, 50}, {200, 30}, {80, 40}});
  group.SetPadding({10, 20, 5, 0});
  group.SetSpacing(8);
  ExpectRect(RectOf(0), {110, 445, 100, 50});
  ExpectRect(RectOf(1), {110, 407, 200, 30});
  ExpectRect(RectOf(2), {110, 359, 80, 40});

  group.SetAlignment(ChildAlignment::LowerRight);
  ExpectRect(RectOf(2), {400, 200, 80, 40});
  ExpectRect(RectOf(0), {380, 286, 100, 50});

  group.SetAlignment(ChildAlignment::UpperLeft);
  group.SetControlChildSize(false, true);  // every child as wide as the padded area
  ExpectRect(RectOf(1), {110, 407, 370, 30});
}

TEST_F(LayoutTest, InactiveAndDestroyedChildrenTakeNoRoom) {
  Build<VerticalLayout>({{100, 50}, {100, 50}, {100, 50}});
  children[0]->SetActive(false);
  ExpectRect(RectOf(1), {100, 450, 100, 50});
  // Replacing a menu's tiles in one frame: the new tile already stands where the old one was.
  scene().Destroy(*children[1]);
  ExpectRect(RectOf(2), {100, 450, 100, 50});
}

TEST_F(LayoutTest, HorizontalLayoutRowsAndSharedWidths) {
  auto& group = Build<HorizontalLayout>({{100, 50}, {60, 80}});
  group.SetSpacing(10);
  group.SetAlignment(ChildAlignment::MiddleCenter);
  // The block is 170 wide, centred in 400; each child is centred vertically.
  ExpectRect(RectOf(0), {215, 325, 100, 50});
  ExpectRect(RectOf(1), {325, 310, 60, 80});

  group.SetControlChildSize(true, true);
  ExpectRect(RectOf(0), {100, 200, 195, 300});
  ExpectRect(RectOf(1), {305, 200, 195, 300});
}

TEST_F(LayoutTest, GridFillsRowsLeftToRight) {
  auto& grid = Build<GridLayout>({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  grid.SetCellSize({120, 100});
  grid.SetSpacing({20, 10});
  // 400 wide holds three 120-wide cells with 20 between them.
  ExpectRect(RectOf(0), {100, 400, 120, 100});
  ExpectRect(RectOf(2), {380, 400, 120, 100});
  ExpectRect(RectOf(3), {100, 290, 120, 100});
  grid.SetColumns(2);
  ExpectRect(RectOf(2), {100, 290, 120, 100});
  ExpectRect(RectOf(4), {100, 180, 120, 100});
}

TEST_F(LayoutTest, AGroupThatFitsItsContentGrowsAlongItsAxis) {
  auto& group = Build<VerticalLayout>({{100, 50}, {100, 50}, {100, 50}, {100, 50}});
  group.SetPadding({0, 0, 10, 10});
  group.SetSpacing(10);
  group.SetFitContent(true);
  // Height 10 + 4 x 50 + 3 x 10 + 10; the pivot (bottom-left) stays put.
  ExpectRect(panel->GetComponent<UiRect>()->ScreenRect({1080, 1920}), {100, 200, 400, 250});
  ExpectRect(RectOf(0), {100, 390, 100, 50});
}

}  // namespace
}  // namespace engine::test
