// The box at the largest sizes its items can give it, shop upgrades included: whole on screen,
// clear of the HUD's top band, its floor in place, and the dropper's fruit below the overflow
// zone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/scenes/layout.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

namespace layout = game::layout;

// The largest BaseValue a shop upgrade may give each box item (assets/data/README.md).
constexpr float kWidestBaseValue = 0.04f;
constexpr float kTallestBaseValue = 0.025f;

TEST_F(SceneTest, TheBoxStaysWholeAtItsLargestSizes) {
  struct Case {
    const char* name;
    int id;
    float baseValue;
  };
  const Case cases[] = {{"shipped wide box", 101, 0},
                        {"widest", 101, kWidestBaseValue},
                        {"shipped tall box", 102, 0},
                        {"tallest", 102, kTallestBaseValue},
                        {"both", 0, 0}};
  for (int width : {540, 1080}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
      Open(width, width * 16 / 9);
      Load("GameScene");
      Frames(2);
      GameManager& game = *GameManager::Instance;
      for (const auto& record : game.AllItems) {
        bool boxItem = record->Type == ItemType::BasketWidthIncrease ||
                       record->Type == ItemType::BasketHeightIncrease;
        if (!boxItem || (c.id != 0 && record->Id != c.id)) continue;
        ItemEntity item = *record;
        item.Level = item.MaxLevel;
        if (c.baseValue > 0) item.BaseValue = c.baseValue;
        game.SelectItem(item);
      }
      Frames(2);

      int height = width * 16 / 9;
      const engine::Camera& camera = *engine::Camera::FindActive(Scene());
      engine::Bounds view = camera.VisibleWorld(width, height);
      auto art = [&](const char* path) {
        return Scene().Find(path)->GetComponent<engine::SpriteRenderer>()->Bounds();
      };
      engine::Bounds left = art("Box/LeftWall");
      engine::Bounds right = art("Box/RightWall");
      engine::Bounds floor = art("Box/Floor");
      EXPECT_GE(left.min.x, view.min.x);
      EXPECT_LE(right.max.x, view.max.x);
      EXPECT_NEAR(floor.max.y, layout::kFloorTop, 0.05f);
      EXPECT_GE(floor.min.y, view.min.y);

      // The walls' top stays under the score plate.
      auto plate = app->GetUi().FindScreenRect(*Scene().Find("Canvas/HUD/ScorePlate"));
      ASSERT_TRUE(plate.has_value());
      float top = camera.WorldToScreen({0, left.max.y}, width, height).y;
      EXPECT_LE(top, plate->y);

      // The hanging fruit starts below the overflow zone, and the dropper keeps its range.
      // (The zone's lower edge is the line itself.)
      engine::SceneObject& line = *Scene().Find("Box/OverflowLine");
      EXPECT_GE(line.Position().y, layout::kClawY);
      float zoneWidth =
          line.GetComponent<engine::BoxCollider>()->Size().x * Scene().Find("Box")->LocalScale().x;
      EXPECT_GE(zoneWidth, layout::kBoxInnerWidth - 1e-3f);
      EXPECT_EQ(game.minX, -layout::kDropperRange);
      EXPECT_EQ(game.maxX, layout::kDropperRange);
    }
  }
}

}  // namespace
}  // namespace scenes_test
