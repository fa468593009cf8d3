/*
 * Checks how a camera maps world units to screen pixels, first by calculation for several screen
 * sizes and then by reading pixels from drawn frames. It also covers which camera is chosen when a
 * scene has several, and what happens to a size the camera refuses. In the drawn tests the world
 * origin falls on pixel (60, 100) while the camera stands at (0, 0).
 */
#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};

class CameraTest : public RenderTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(CameraTest, WorldAndScreenRoundTrip) {
  const auto [name, w, h] = GetParam();
  Camera& camera = AddCamera({1.5f, -2}, 4);
  // The view's centre is the screen's centre; the top edge is orthographicSize above it.
  EXPECT_EQ(camera.WorldToScreen({1.5f, -2}, w, h), (Vec2{w / 2.0f, h / 2.0f}));
  EXPECT_NEAR(camera.WorldToScreen({1.5f, 2}, w, h).y, h, 1e-3);
  // The last two points lie outside the view, which spans y from -6 to 2, so the conversion must
  // not clamp to the screen.
  for (Vec2 p : {Vec2{0, 0}, Vec2{-3.25f, 7.5f}, Vec2{10, -10}}) {
    const Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(p, w, h), w, h);
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  // The world is never stretched: a unit square is square on screen.
  const Bounds square = camera.WorldToScreenRect(Bounds{{0, 0}, {1, 1}}, w, h);
  EXPECT_NEAR(square.Size().x, square.Size().y, 1e-3);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, CameraTest,
                         ::testing::Values(Shape{"Portrait", 540, 960},
                                           Shape{"Landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, AWiderScreenShowsMoreAtTheSidesAndTheSameHeight) {
  Camera& camera = AddCamera({0, 0}, 5);
  const Bounds portrait = camera.VisibleWorld(540, 960);
  const Bounds wide = camera.VisibleWorld(1080, 960);
  EXPECT_NEAR(portrait.Size().y, 10, 1e-4);
  EXPECT_NEAR(wide.Size().y, 10, 1e-4);
  // The height stays at twice the size, 10, and the width follows the screen: 10 * 540 / 960 =
  // 5.625.
  EXPECT_NEAR(portrait.Size().x, 5.625f, 1e-4);
  EXPECT_NEAR(wide.Size().x, 11.25f, 1e-4);
}

TEST_F(CameraTest, ARefusedSizeIsAnErrorLineAndKeepsTheOldOne) {
  MemorySink log;
  Camera& camera = AddCamera({}, 3);
  camera.SetOrthographicSize(0);
  camera.SetOrthographicSize(-1);
  EXPECT_EQ(camera.OrthographicSize(), 3);
  // Zero and the negative size are each refused with their own error line.
  EXPECT_EQ(log.CountErrors(), 2);
}

TEST_F(CameraTest, TheFirstActiveEnabledCameraDraws) {
  Camera& off = AddCamera({100, 100});
  // The first two cameras are ruled out in different ways, one by its inactive object and one by
  // its own disabled state. The red camera added last would be usable but comes later.
  off.Owner().SetActive(false);
  Camera& disabled = AddCamera({-100, 100});
  disabled.SetEnabled(false);
  Camera& used = AddCamera({0, 0});
  used.SetBackgroundColor({0, 0, 1, 1});
  AddCamera({50, 50}).SetBackgroundColor({1, 0, 0, 1});
  EXPECT_EQ(Camera::FindActive(*scene), &used);
  Object("Dot").AddComponent<ItemSource>(
      std::vector{RectItem(DrawSpace::World, {0, 0}, {1, 1}, {0, 1, 0, 1})});
  Draw();
  EXPECT_TRUE(Near(At(60, 100), kGreen));
  EXPECT_TRUE(Near(At(5, 5), kBlue));
}

TEST_F(CameraTest, MovingTheCameraMovesTheWorldTheOtherWay) {
  Camera& camera = AddCamera({0, 0}, 5);  // 20 pixels a unit at 200 pixels high
  Object("Dot").AddComponent<ItemSource>(
      std::vector{RectItem(DrawSpace::World, {0, 0}, {0.5f, 0.5f}, {0, 1, 0, 1})});
  // One unit right and two up shift the picture by 20 pixels left and 40 down. The dot is only 10
  // pixels wide, so its old place is left black.
  camera.Owner().SetPosition(Vec3{1, 2, 0});
  Draw();
  EXPECT_TRUE(Near(At(60 - 20, 100 - 40), kGreen));
  EXPECT_TRUE(Near(At(60, 100), kBlack));
}

}  // namespace
}  // namespace engine::test
