#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/scenes/layout.h"
#include "game/scenes/templates.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using ::testing::IsEmpty;
namespace layout = game::layout;

float Radius(const engine::SceneObject& fruit) {
  const auto* circle = fruit.GetComponent<engine::CircleCollider>();
  engine::Vec3 scale = fruit.WorldScale();
  return circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

int IdOf(const engine::SceneObject& fruit) {
  return fruit.GetComponent<FruitController>()->FuriteData->Id;
}

// The overflow zone's lower edge in the world, read from its collider.
float ZoneBottom(engine::Scene& scene) {
  engine::SceneObject& zone = *scene.Find("Box/OverflowLine");
  const auto& box = *zone.GetComponent<engine::BoxCollider>();
  float scale = zone.WorldScale().y;
  return zone.Position().y + (box.Offset().y - box.Size().y / 2) * scale;
}

// Every kind that can hang, at both ends of the dropper's range and in the middle, hangs
// clear of the overflow zone, and its drop into an empty box never ends the run.
TEST_F(SceneTest, HangingFruitsClearTheOverflowZoneAndTheirDropsNeverEndTheRun) {
  auto& record = *context->data.settings;
  record.InvincibleFruit = record.Arrow = 100;
  record.InvincibleFruitCount = record.ArrowCount = 100;
  std::set<int> kinds;
  for (float x : {-layout::kDropperRange, 0.0f, layout::kDropperRange}) {
    SCOPED_TRACE(x);
    Load("GameScene");
    for (int drop = 0; drop < 30; ++drop) {
      ASSERT_TRUE(WaitForHangingFruit());
      // Every tenth drop is a summon, of the invincible fruit or the arrow fruit.
      if (drop % 10 == 4) Press(engine::Key::N);
      if (drop % 10 == 9) Press(engine::Key::M);
      SteerTo(x);
      Frames(1);
      engine::SceneObject& fruit = *Game().CurrentFruit();
      kinds.insert(IdOf(fruit));
      engine::Bounds bounds = fruit.GetComponent<engine::SpriteRenderer>()->Bounds();
      EXPECT_LT(bounds.max.y, ZoneBottom(Scene())) << IdOf(fruit);
      EXPECT_NEAR(fruit.Position().x, std::clamp(x, Game().minX, Game().maxX), 1e-4f);

      Game().DropFruit();
      Seconds(1.6f);
      ASSERT_FALSE(IsOver()) << "fruit " << IdOf(fruit) << " at x " << x;
      // Empty the box again.
      for (engine::SceneObject* f : Fruits()) {
        if (f != Game().CurrentFruit()) Scene().Destroy(*f);
      }
    }
  }
  EXPECT_THAT(kinds, ::testing::IsSupersetOf({1, 2, 3, 4, 5, 6, 110, 220}));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// What leaves the box falls into the kill zone far below and is removed.
TEST_F(SceneTest, WhateverLeavesTheBoxFallsIntoTheKillZoneAndIsRemoved) {
  struct Case {
    const char* what;
    int id;
    engine::Vec2 at;
    engine::Vec2 velocity;
  };
  // Above the walls' top, clear of the overflow zone.
  const float above = layout::kWallTop + 0.1f;
  const Case cases[] = {
      {"a kiwi thrown over the left wall", 5, {-3, above + 0.56f}, {-4, 2}},
      {"a watermelon rolling off the right wall", 11, {4.2f, above + 1.6f}, {1, 0}},
      {"a blueberry outside the box", 1, {4.3f, 0}, {0, 0}},
      {"the arrow fruit falling through the floor", Const::ArrowId, {0, 0}, {0, 0}},
  };
  Load("GameScene");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& fruit =
        Scene().Instantiate(*context->templates.Fruit(c.id), engine::Vec3{c.at.x, c.at.y, 0});
    fruit.GetComponent<FruitController>()->isDropping = true;
    fruit.GetComponent<engine::RigidBody>()->SetVelocity(c.velocity);
    engine::Ref<engine::SceneObject> handle(fruit);
    Seconds(4);
    EXPECT_FALSE(handle);
  }
  EXPECT_FALSE(IsOver());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Forty drops at random places: the pile stays in the box, settles and does not sink into
// itself.
TEST_F(SceneTest, APileOfFortyRandomDropsSettlesInsideTheBox) {
  Load("GameScene");
  // No level-up offers: they would stop the drops, and this is about the pile.
  Game().AllItems.clear();
  engine::Random::Seed(2024);
  for (int drop = 0; drop < 40; ++drop) {
    ASSERT_TRUE(WaitForHangingFruit());
    SteerTo(engine::Random::Range(-layout::kDropperRange, layout::kDropperRange));
    Frames(1);
    Game().DropFruit();
    Seconds(engine::Random::Range(0.6f, 1.2f));
  }
  Seconds(5);
  ASSERT_FALSE(IsOver());

  const float wall = layout::kBoxInnerWidth / 2;
  const float tolerance = 0.02f;  // Box2D's contact slop and a little
  float deepest = 0;
  float fastest = 0;
  std::vector<engine::SceneObject*> pile;
  for (engine::SceneObject* fruit : Fruits()) {
    if (fruit == Game().CurrentFruit()) continue;
    pile.push_back(fruit);
    engine::Vec3 p = fruit->Position();
    float r = Radius(*fruit);
    EXPECT_LE(std::abs(p.x) + r, wall + tolerance) << fruit->Name();
    EXPECT_GE(p.y - r, layout::kFloorTop - tolerance) << fruit->Name();
    EXPECT_LT(p.y + r, ZoneBottom(Scene())) << fruit->Name();
    engine::Vec2 v = fruit->GetComponent<engine::RigidBody>()->Velocity();
    fastest = std::max(fastest, std::hypot(v.x, v.y));
  }
  for (size_t i = 0; i < pile.size(); ++i) {
    for (size_t j = i + 1; j < pile.size(); ++j) {
      engine::Vec3 a = pile[i]->Position();
      engine::Vec3 b = pile[j]->Position();
      float gap = std::hypot(a.x - b.x, a.y - b.y) - Radius(*pile[i]) - Radius(*pile[j]);
      deepest = std::max(deepest, -gap);
    }
  }
  EXPECT_GE(pile.size(), 10u);
  EXPECT_LT(deepest, tolerance) << "fruits sink into each other";
  EXPECT_LT(fastest, 0.05f) << "the pile does not come to rest";
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
