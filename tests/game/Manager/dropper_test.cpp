// The start of a run, the dropper's hanging and gap states, the half-second spawn, moving,
// shrinking and the special-fruit summons.

#include <algorithm>
#include <cmath>

#include "run_fixture.h"

namespace run_test {
namespace {

using engine::Key;

class DropperTest : public RunTest {
 protected:
  // Where a fruit of that world height hangs under the dropper (whose height is 0.5).
  float HangingY(float fruitHeight) const { return 12 - (fruitHeight / 2 + 0.25f); }

  GameManager& game() { return *run.game; }

  void HoldKey(Key key, float seconds) {
    app.GetInput().Push(engine::InputEvent::KeyDown(key));
    Seconds(seconds);
    app.GetInput().Push(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
};

TEST_F(DropperTest, ARunStartsWithTheFirstFruitHangingThenAnnouncesItsFiguresOnce) {
  settings->InvincibleFruit = 3;
  settings->InvincibleFruitCount = 1;
  settings->Arrow = 0;
  settings->ArrowCount = 2;
  LoadRun({.catalogue = {3}});

  engine::SceneObject* fruit = game().CurrentFruit();
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->GetComponent<FruitController>()->FuriteData->Id, 3);
  EXPECT_EQ(fruit->Position(), (engine::Vec3{0, HangingY(fruits.Diameter(3)), 0}));
  EXPECT_EQ(game().CurrentFruitTransform(), fruit->Position());
  EXPECT_TRUE(fruit->GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_FALSE(fruit->GetComponent<FruitController>()->isDropping);
  EXPECT_FALSE(game().IsDropping());

  EXPECT_EQ(run.events->lines, (std::vector<std::string>{"score 0", "level 1", "exp 0/100"}));
  EXPECT_TRUE(run.events->fruitHungAtFirstScore);

  // The allowance is the smaller of stock and cap; a count of 0 disables its button.
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "1");
  EXPECT_TRUE(run.invincibleButton->button->Interactable());
  EXPECT_EQ(run.arrowButton->Count->GetText(), "0");
  EXPECT_FALSE(run.arrowButton->button->Interactable());
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(DropperTest, ARunWithoutAHubHangsItsFruitButAnnouncesAndBindsNothing) {
  LoadRun({.withHub = false});
  EXPECT_NE(game().CurrentFruit(), nullptr);
  EXPECT_EQ(sink.CountErrors(), 1);
  run.downButton->onClick.Invoke();
  EXPECT_NE(game().CurrentFruit(), nullptr);
}

TEST_F(DropperTest, ADropReleasesTheFruitAndTheNextOneHangsHalfASecondLater) {
  LoadRun({.catalogue = {2}});
  engine::Ref<engine::SceneObject> first = game().CurrentFruit();
  Sounds();

  Press(Key::Space);
  ASSERT_TRUE(first);
  auto* body = first->GetComponent<engine::RigidBody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->Simulated());
  EXPECT_TRUE(first->GetComponent<FruitController>()->isDropping);
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  EXPECT_TRUE(game().IsDropping());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sfxSource drop oneshot@1.00"}));
  EXPECT_LT(first->Position().y, HangingY(fruits.Diameter(2)));  // falling

  // A second drop within the half second finds nothing hanging.
  Press(Key::Space);
  EXPECT_EQ(FruitCount(), 1);
  EXPECT_TRUE(Sounds().empty());

  Frames(24);  // 27 frames, 0.45 s, since the drop
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  Frames(3);
  ASSERT_NE(game().CurrentFruit(), nullptr);
  EXPECT_FALSE(game().IsDropping());
  EXPECT_EQ(FruitCount(), 2);

  // The button drops as the key does.
  run.downButton->onClick.Invoke();
  EXPECT_EQ(game().CurrentFruit(), nullptr);
}

TEST_F(DropperTest, AtTimeScaleZeroNothingDropsNothingMovesAndTheSpawnWaits) {
  LoadRun();
  engine::Ref<engine::SceneObject> hanging = game().CurrentFruit();

  Time().SetScale(0);
  Press(Key::Space);
  run.downButton->onClick.Invoke();
  HoldKey(Key::Right, 0.5f);
  EXPECT_EQ(game().CurrentFruit(), hanging.Get());
  EXPECT_EQ(run.stamp->Position().x, 0);

  // Paused right after a drop: the spawn comes after 0.5 s of running time in all.
  Time().SetScale(1);
  Press(Key::Space);  // two frames: the drop, then 1/60 s of running time
  Time().SetScale(0);
  Seconds(3);
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  Time().SetScale(1);
  Frames(26);  // 27 running frames since the drop
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  Frames(3);
  EXPECT_NE(game().CurrentFruit(), nullptr);
}

TEST_F(DropperTest, TheDropperStopsAtItsBoundsAndCarriesTheHangingFruit) {
  LoadRun();
  engine::SceneObject* fruit = game().CurrentFruit();
  float y = fruit->Position().y;

  HoldKey(Key::Right, 4);
  EXPECT_EQ(run.stamp->Position().x, 5);
  EXPECT_EQ(fruit->Position().x, 5);
  EXPECT_EQ(fruit->Position().y, y);
  EXPECT_EQ(run.stamp->Position().y, 12);

  game().minX = -2;
  HoldKey(Key::Left, 4);
  EXPECT_EQ(run.stamp->Position().x, -2);
  EXPECT_EQ(fruit->Position().x, -2);

  // The next fruit hangs where the dropper stands.
  Press(Key::Space);
  Seconds(0.6f);
  EXPECT_EQ(game().CurrentFruit()->Position().x, -2);
}

TEST_F(DropperTest, OwnedShrinkItemsScaleTheSpawnedFruitOfTheirKind) {
  struct Case {
    const char* name;
    ItemList items;
    float factor;
  };
  const Case cases[] = {
      {"0.1 at level 3", {Item(ItemType::FruitShrink, 0.1f, 3, 4)}, 0.7f},
      {"0.1 at level 10 reaches 0: floored at 0.1",
       {Item(ItemType::FruitShrink, 0.1f, 10, 4)},
       0.1f},
      {"past 0: floored at 0.1", {Item(ItemType::FruitShrink, 0.1f, 12, 4)}, 0.1f},
      {"two items compound",
       {Item(ItemType::FruitShrink, 0.1f, 1, 4), Item(ItemType::FruitShrink, 0.2f, 1, 4)},
       0.9f * 0.8f},
      {"an item for another kind", {Item(ItemType::FruitShrink, 0.5f, 1, 3)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun({.catalogue = {4}, .playerItems = c.items});
    engine::SceneObject& fruit = engine::Checked(game().CurrentFruit());
    float d = fruits.Diameter(4) * c.factor;
    EXPECT_FLOAT_EQ(fruit.LocalScale().x, d);
    EXPECT_FLOAT_EQ(fruit.LocalScale().y, d);
    EXPECT_FLOAT_EQ(fruit.LocalScale().z, d);
    EXPECT_FLOAT_EQ(fruit.Position().y, HangingY(d));
  }
}

TEST_F(DropperTest, ASummonSwapsTheHangingFruitWithinTheAllowance) {
  settings->InvincibleFruit = 3;
  settings->InvincibleFruitCount = 2;
  LoadRun({.catalogue = {1, 2, 3, Const::InvincibleFruitId}});
  engine::Ref<engine::SceneObject> drawn = game().CurrentFruit();
  auto next = game().NextFuriteEntity();
  const engine::Sprite* preview = run.nextFurite->GetSprite();
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "2");

  Press(Key::N);
  EXPECT_FALSE(drawn);
  engine::SceneObject& summoned = engine::Checked(game().CurrentFruit());
  EXPECT_EQ(summoned.GetComponent<FruitController>()->FuriteData->Id, Const::InvincibleFruitId);
  EXPECT_FLOAT_EQ(summoned.Position().y, HangingY(fruits.Diameter(Const::InvincibleFruitId)));
  EXPECT_TRUE(summoned.GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_EQ(game().NextFuriteEntity(), next);
  EXPECT_EQ(run.nextFurite->GetSprite(), preview);
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "1");
  EXPECT_EQ(settings->InvincibleFruit, 2);

  Press(Key::N);
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "0");
  EXPECT_FALSE(run.invincibleButton->button->Interactable());
  EXPECT_EQ(settings->InvincibleFruit, 1);

  // Past the allowance the key does nothing; the stock left stays for later runs.
  engine::Ref<engine::SceneObject> last = game().CurrentFruit();
  Press(Key::N);
  EXPECT_EQ(game().CurrentFruit(), last.Get());
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "0");
  EXPECT_EQ(settings->InvincibleFruit, 1);
  EXPECT_EQ(engine::Json::parse(engine::ReadWholeFile(settings->FilePath()).value())
                .at("InvincibleFruit"),
            1);
}

TEST_F(DropperTest, ARefusedSummonSpendsNothing) {
  settings->Arrow = 2;
  settings->ArrowCount = 2;
  LoadRun({.catalogue = {1, 2, Const::ArrowId}});

  // In the gap after a drop the dropper refuses.
  Press(Key::Space);
  Press(Key::M);
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  EXPECT_EQ(run.arrowButton->Count->GetText(), "2");
  EXPECT_EQ(settings->Arrow, 2);
  Seconds(0.6f);
  Press(Key::M);
  EXPECT_EQ(game().CurrentFruit()->GetComponent<FruitController>()->FuriteData->Id, Const::ArrowId);
  EXPECT_EQ(settings->Arrow, 1);

  // A catalogue without the special fruit: an error line, and the hanging fruit stays.
  settings->InvincibleFruit = 1;
  settings->InvincibleFruitCount = 1;
  LoadRun({.catalogue = {1, 2}});
  engine::Ref<engine::SceneObject> hanging = game().CurrentFruit();
  sink.Clear();
  Press(Key::N);
  EXPECT_TRUE(sink.Contains("未找到对应的水果预制体，Id: 110"));
  EXPECT_EQ(game().CurrentFruit(), hanging.Get());
  EXPECT_EQ(run.invincibleButton->Count->GetText(), "1");
  EXPECT_EQ(settings->InvincibleFruit, 1);
}

TEST_F(DropperTest, ASpawnWithoutATemplateLeavesTheDropperEmpty) {
  LoadRun({.catalogue = {2}});
  Press(Key::Space);
  game().FuritePrefabs = {fruits.Template(1)};
  sink.Clear();
  Seconds(0.6f);
  EXPECT_TRUE(sink.Contains("未找到对应的水果预制体，Id: 2"));
  EXPECT_EQ(game().CurrentFruit(), nullptr);
  EXPECT_FALSE(game().IsDropping());
}

// --- Fruits let go roll as round things do ---

class ReleaseTest : public DropperTest {
 protected:
  // Drops the hanging fruit, with `next` drawn as the fruit after it, and waits `seconds`.
  void DropThenDraw(int next, float seconds) {
    game().FuritePrefabs = fruits.Catalogue({next});
    Press(Key::Space);
    Seconds(seconds);
  }
  // The centres of the fruits that have been let go.
  std::vector<engine::Vec3> DroppedAt() {
    std::vector<engine::Vec3> out;
    Scene().ForEachObject([&](engine::SceneObject& o) {
      auto* fruit = o.GetComponent<FruitController>();
      if (fruit && fruit->isDropping && !o.IsDestroyPending()) out.push_back(o.Position());
    });
    return out;
  }
};

TEST_F(ReleaseTest, ALoneFruitLandsWhereItWasAimed) {
  for (float aim : {0.0f, 2.0f}) {
    SCOPED_TRACE(aim);
    LoadRun({.catalogue = {3}, .stampAt = {aim, 12, 0}});
    DropThenDraw(3, 3);
    std::vector<engine::Vec3> at = DroppedAt();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].x, aim, 0.1f * fruits.Diameter(3));
    EXPECT_NEAR(at[0].y, fruits.Diameter(3) / 2, 0.05f);
  }
}

TEST_F(ReleaseTest, AColumnOfThreeTopplesWithinASecond) {
  // Largest at the bottom, each fruit of its own level so that none merges.
  LoadRun({.catalogue = {5}});
  DropThenDraw(4, 1.5f);
  DropThenDraw(3, 1.5f);
  // The top fruit falls about 8 units (some 1.3 s), then has a second to roll off.
  DropThenDraw(3, 1.3f + 1);
  float highest = 0;
  for (const engine::Vec3& p : DroppedAt())
    highest = std::max(highest, p.y);
  // Balanced, the top fruit's centre would stand at 1.4 + 1.2 + 0.5.
  EXPECT_LT(highest, 1.4f + 1.2f + 0.5f - 0.2f);
}

TEST_F(ReleaseTest, TwelveDropsOnOneSpotNeverStandAsOneColumn) {
  for (uint64_t seed : {7u, 8u, 9u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    LoadRun({.catalogue = {1, 2, 3, 4, 5}});
    for (int i = 0; i < 12; ++i) {
      Press(Key::Space);
      Seconds(0.7f);
    }
    Seconds(2);
    float left = INFINITY, right = -INFINITY;
    for (const engine::Vec3& p : DroppedAt()) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    // A column's centres all share the dropper's x; a pile spreads wider than its largest fruit.
    EXPECT_GT(right - left, fruits.Diameter(5));
  }
}

}  // namespace
}  // namespace run_test
