#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

class ToastTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    Open();
  }
  std::vector<engine::SceneObject*> Toasts() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& child : toasts->canvasTransform->Children())
      out.push_back(child.get());
    return out;
  }
  static float Alpha(engine::SceneObject* toast) {
    return toast->GetComponent<engine::CanvasGroup>()->Alpha();
  }
  engine::Time& Time() { return app.GetWorld().GetTime(); }
};

TEST_F(ToastTest, AToastFadesLinearlyForItsDurationOfScaledTime) {
  toasts->ShowToast("Not enough money to purchase the product.", 2);
  engine::SceneObject* toast = Toasts().at(0);
  const float start = 0.95f;  // the template's opacity
  EXPECT_FLOAT_EQ(Alpha(toast), start);
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->GetText(),
            "Not enough money to purchase the product.");
  Frames(60);  // one second: half way
  EXPECT_NEAR(Alpha(toast), start * 0.5f, 0.01f);

  // Time stopped (the run's shop): it stands still and goes on afterwards.
  Time().SetScale(0);
  Frames(300);
  EXPECT_NEAR(Alpha(toast), start * 0.5f, 0.01f);
  Time().SetScale(1);
  Frames(58);
  ASSERT_EQ(Toasts().size(), 1u);
  EXPECT_GT(Alpha(toast), 0);
  int more = 0;
  while (!Toasts().empty() && more < 10) {
    Frames(1);
    ++more;
  }
  EXPECT_LE(more, 3);  // two seconds, give or take the float sum's last frame
}

TEST_F(ToastTest, ADurationOfZeroShowsOneFrame) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    toasts->ShowToast("x", duration);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_FLOAT_EQ(Alpha(Toasts()[0]), 0.95f);
    Frames(1);
    EXPECT_TRUE(Toasts().empty());
  }
}

// Stacked in one place, the newest whole on top and each older one peeking out above the
// next, so that however many there are they take the room of one.
TEST_F(ToastTest, ThreeToastsFadeEachOnItsOwnAndStackNewestOnTop) {
  toasts->ShowToast("one", 1);
  Frames(30);
  toasts->ShowToast("two", 1);
  toasts->ShowToast("three", 2);
  Frames(1);
  std::vector<engine::SceneObject*> shown = Toasts();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_LT(Alpha(shown[0]), Alpha(shown[1]));
  EXPECT_GT(Alpha(shown[2]), Alpha(shown[1]));
  auto rect = [&](engine::SceneObject* toast) { return *app.GetUi().FindScreenRect(*toast); };
  EXPECT_GT(rect(shown[0]).Top(), rect(shown[1]).Top());
  EXPECT_GT(rect(shown[1]).Top(), rect(shown[2]).Top());
  EXPECT_LT(rect(shown[0]).Top() - rect(shown[2]).Top(), rect(shown[2]).h / 2);
  Frames(30);
  EXPECT_EQ(Toasts().size(), 2u);  // the first is gone
  Frames(30);
  EXPECT_EQ(Toasts().size(), 1u);
  Frames(60);
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace shop_test
