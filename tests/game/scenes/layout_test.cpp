#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/layout.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

namespace layout = game::layout;

// On a phone, a square window and a tall phone the whole box is in view, the background
// covers the screen, and the HUD's bands stay clear of the box: the top band above its rim,
// the bottom band below its floor.
TEST_F(SceneTest, TheLayoutFitsPortraitSquareAndTallScreens) {
  struct Screen {
    int width, height;
  };
  for (Screen screen : {Screen{540, 960}, Screen{1080, 1080}, Screen{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Open(screen.width, screen.height);
    Load("GameScene");
    Frames(2);
    const engine::Camera& camera = *engine::Camera::FindActive(Scene());
    engine::Bounds view = camera.VisibleWorld(screen.width, screen.height);
    float outer = layout::kBoxInnerWidth / 2 + layout::kWallThickness;
    EXPECT_LE(view.min.x, -outer);
    EXPECT_GE(view.max.x, outer);
    EXPECT_LE(view.min.y, layout::kFloorCentre - layout::kFloorThickness / 2);
    EXPECT_GE(view.max.y, layout::kWallTop);

    engine::Bounds art =
        Scene().Find("Background")->GetComponent<engine::SpriteRenderer>()->Bounds();
    EXPECT_LE(art.min.x, view.min.x + 1e-3f);
    EXPECT_GE(art.max.x, view.max.x - 1e-3f);
    EXPECT_LE(art.min.y, view.min.y + 1e-3f);
    EXPECT_GE(art.max.y, view.max.y - 1e-3f);

    auto screenY = [&](float worldY) {
      return camera.WorldToScreen({0, worldY}, screen.width, screen.height).y;
    };
    float rim = screenY(layout::kWallTop);
    float floor = screenY(layout::kFloorCentre - layout::kFloorThickness / 2);
    for (const char* top :
         {"PauseButton", "ScoreText", "NextFurite", "NextFuriteEquals", "LevelText", "ExpText"}) {
      auto rect = app->GetUi().FindScreenRect(*Scene().Find(std::string("Canvas/HUD/") + top));
      ASSERT_TRUE(rect.has_value()) << top;
      EXPECT_GE(rect->y, rim) << top;
      EXPECT_LE(rect->Top(), screen.height) << top;
    }
    for (const char* bottom : {"DownButton", "InvincibleFruitItemButton", "ArrowItemButton"}) {
      auto rect = app->GetUi().FindScreenRect(*Scene().Find(std::string("Canvas/HUD/") + bottom));
      ASSERT_TRUE(rect.has_value()) << bottom;
      EXPECT_LE(rect->Top(), floor) << bottom;
      EXPECT_GE(rect->y, 0) << bottom;
    }
  }
}

}  // namespace
}  // namespace scenes_test
