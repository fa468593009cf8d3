// The next-fruit draw through the run controller: the debug lines, the previews and a broken
// catalogue. The weights and the pick themselves are tested on their rule, in tests/game/model.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "game/Scripts/Model/FuriteDraw.h"

#include "run_fixture.h"

namespace run_test {
namespace {

class DrawTest : public RunTest {
 protected:
  void Build(const std::vector<int>& catalogue, const ItemList& items = {}) {
    Load("Draw", [this, catalogue, items](engine::Scene& scene) {
      AddLevelManager(scene, fruits);
      game = &AddIdleController(scene, settings);
      game->FuritePrefabs = fruits.Catalogue(catalogue);
      game->PlayerItems = items;
      game->NextFurite = scene.CreateObject("NextFurite").AddComponent<engine::Image>();
      game->NextFurite2 = scene.CreateObject("NextFurite2").AddComponent<engine::Image>();
      game->NextFuriteEquals = scene.CreateObject("NextFuriteEquals").AddComponent<engine::Image>();
      game->DefaultFuriteSprite = UnitSprite();
    });
  }

  // Draws once after seeding the random source; the id of the fruit drawn.
  int Draw(uint64_t seed = 1) {
    engine::Random::Seed(seed);
    // Behind the guard, as the engine calls it: a failing draw is one error line.
    engine::Guard("LoadNextFurite", [this] { game->CallOperation("LoadNextFurite"); });
    return game->NextFuriteEntity() ? game->NextFuriteEntity()->Id : -1;
  }

  static std::string SpriteName(const engine::Image* image) {
    return image->GetSprite() ? image->GetSprite()->name : "<none>";
  }

  GameManager* game = nullptr;
};

TEST_F(DrawTest, WritesTheWeightsTheValueAndTheRoundOfThePick) {
  struct Case {
    const char* name;
    std::vector<int> catalogue;
    ItemList items;
    std::vector<std::string> weightLines;
  };
  const Case cases[] = {
      {"invincible item 0.05 at level 2: every value is covered",
       {1, 2, 3, 4, 5, 6, Const::InvincibleFruitId},
       {Item(ItemType::InvincibleFruit, 0.05f, 2)},
       {"invincibleFruitWeight: 100", "OrangeWeight: 50", "otherFruitWeight: 170"}},
      {"the invincible fruit alone at 100: most values fall through, without a round line",
       {Const::InvincibleFruitId},
       {Item(ItemType::InvincibleFruit, 0.1f, 1)},
       {"invincibleFruitWeight: 100", "otherFruitWeight: 0"}},
  };
  int fallThroughs = 0;
  for (const Case& c : cases) {
    for (uint64_t seed : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
      Build(c.catalogue, c.items);
      sink.Clear();
      int drawn = Draw(seed);
      std::vector<std::string> lines;
      for (const auto& line : sink.Lines())
        lines.push_back(line.text);
      // The value the draw used is the line after the weights.
      const std::string kValue = "randomValue: ";
      ASSERT_GT(lines.size(), c.weightLines.size());
      const std::string& value = lines[c.weightLines.size()];
      ASSERT_EQ(value.rfind(kValue, 0), 0u) << value;
      int r = std::stoi(value.substr(kValue.size()));

      // What the rule picks for that value is what the controller drew and wrote.
      std::vector<DrawFruit<int>> ids;
      for (int id : c.catalogue)
        ids.push_back({id, id});
      auto map = DrawWeights(ids, c.items, [](const std::string&) {});
      std::optional<DrawPick> pick = PickDrawEntry(map, r);
      ASSERT_TRUE(pick);
      std::vector<std::string> expected = c.weightLines;
      expected.push_back("randomValue: " + std::to_string(r));
      if (pick->matched) {
        expected.push_back("匹配到水果轮数: " + std::to_string(pick->index));
      } else {
        ++fallThroughs;
      }
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(drawn, map[pick->index].key);
    }
  }
  EXPECT_GT(fallThroughs, 0) << "no seed reached the fall-back";
}

TEST_F(DrawTest, PreviewsShowTheDrawnFruitAndWhatTwoOfItMergeInto) {
  struct Case {
    const char* name;
    std::vector<int> catalogue;
    ItemList items;
    int drawn;
    const char* merged;  // the sprite NextFuriteEquals shows
  };
  const Case cases[] = {
      {"a chain fruit", {3}, {}, 3, "fruit_04"},
      {"the top of the chain", {6}, {}, 6, "unit"},
      {"the invincible fruit",
       {Const::InvincibleFruitId},
       {Item(ItemType::InvincibleFruit, 1, 1)},
       Const::InvincibleFruitId,
       "unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.catalogue, c.items);
    EXPECT_EQ(Draw(), c.drawn);
    const std::string& sprite = fruits.Definition(c.drawn)->sprite;
    EXPECT_EQ(SpriteName(game->NextFurite.Get()), sprite);
    EXPECT_TRUE(game->NextFurite->PreserveAspect());
    EXPECT_EQ(SpriteName(game->NextFurite2.Get()), sprite);
    EXPECT_FALSE(game->NextFurite2->PreserveAspect());
    EXPECT_EQ(SpriteName(game->NextFuriteEquals.Get()), c.merged);
  }
}

TEST_F(DrawTest, ABrokenCatalogueFailsTheDrawAndKeepsTheLastOne) {
  Build({2});
  ASSERT_EQ(Draw(), 2);
  sink.Clear();

  game->FuritePrefabs.clear();
  Draw();
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_EQ(game->NextFuriteEntity()->Id, 2);
  EXPECT_EQ(SpriteName(game->NextFurite.Get()), "fruit_02");

  // A template without a definition fails at the first read of its id.
  FruitTemplate bare;
  bare.name = "Bare";
  game->FuritePrefabs = {fruits.Template(1), &bare};
  sink.Clear();
  Draw();
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_EQ(game->NextFuriteEntity()->Id, 2);
}

}  // namespace
}  // namespace run_test
