// The next-fruit draw: weights, the walk over r, the debug lines and the previews.

#include <cstdint>
#include <utility>

#include "engine/core/guard.h"

#include "run_fixture.h"

namespace run_test {
namespace {

// For every r from 0 to 999, a seed after which engine::Random::Range(0, 1000) returns r.
const std::vector<uint64_t>& SeedsForDraw() {
  // Built once and shared by the tests, as finding every value takes several thousand seeds. The
  // search reseeds the global generator, so a caller must set its own seed afterwards.
  static const std::vector<uint64_t> seeds = [] {
    // The largest value marks an r without a seed; the search counts up from 1.
    std::vector<uint64_t> found(1000, UINT64_MAX);
    int missing = 1000;
    for (uint64_t seed = 1; missing > 0; ++seed) {
      engine::Random::Seed(seed);
      int r = engine::Random::Range(0, 1000);
      // Only the first seed for an r is kept and counted; counting repeats would end the search
      // with gaps.
      if (found[static_cast<size_t>(r)] == UINT64_MAX) {
        found[static_cast<size_t>(r)] = seed;
        --missing;
      }
    }
    return found;
  }();
  return seeds;
}

class DrawTest : public RunTest {
 protected:
  // Loads a fresh scene and points game at its controller, so pointers from an earlier Build must
  // not be used. The lists are captured by value, so the stored builder does not depend on the
  // caller's arguments.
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

  // Draws with the random value forced to r; the id of the fruit drawn.
  int Draw(int r) {
    // The argument is evaluated before the call, so the search on first use cannot disturb the
    // seed set here.
    engine::Random::Seed(SeedsForDraw()[static_cast<size_t>(r)]);
    // Behind the guard, as the engine calls it: a failing draw is one error line.
    engine::Guard("LoadNextFurite", [this] { game->CallOperation("LoadNextFurite"); });
    // A failed draw keeps the previous fruit, so its old id comes back; -1 means that none was
    // drawn yet. Callers check the error count to tell a failure from a repeat.
    return game->NextFuriteEntity() ? game->NextFuriteEntity()->Id : -1;
  }

  static std::string SpriteName(const engine::Image* image) {
    return image->GetSprite() ? image->GetSprite()->name : "<none>";
  }

  GameManager* game = nullptr;
};

struct DrawCase {
  const char* name;
  std::vector<int> catalogue;
  ItemList items;
  // (fruit id, how many of the 1000 values of r draw it), in the order of r.
  std::vector<std::pair<int, int>> runs;
};

// The walk takes the ordinary fruits first, then the owned special fruits in the order they were
// acquired, and fruit 6 last, whatever the catalogue's order. An entry is picked when r is at most
// the running total, so the first one also gets r = 0 and has one value more than its weight.
TEST_F(DrawTest, EveryValueOfRPicksTheEntryItsRunningTotalCovers) {
  const int kInvincible = Const::InvincibleFruitId;
  const int kArrow = Const::ArrowId;
  // Fruit 6 weighs 50 if present, a special fruit 1000 times its effect, and the ordinary fruits
  // share the rest in whole numbers. Five of them get (1000 - 50) / 5 = 190 each: the first covers
  // 0 to 190, which is 191 values, and fruit 6 is left 951 to 999, which is 49. With four, 950 / 4
  // is cut to 237, the totals end at 998, and r = 999 goes to the last entry.
  const DrawCase cases[] = {
      {"five ordinary fruits",
       {1, 2, 3, 4, 5, 6},
       {},
       {{1, 191}, {2, 190}, {3, 190}, {4, 190}, {5, 190}, {6, 49}}},
      {"four ordinary fruits; a box item changes nothing",
       {1, 2, 3, 4, 6},
       {Item(ItemType::BasketWidthIncrease, 0.5f, 2)},
       {{1, 238}, {2, 237}, {3, 237}, {4, 237}, {6, 51}}},
      {"invincible item 0.05 at level 2",
       {1, 2, 3, 4, 5, 6, kInvincible, kArrow},
       {Item(ItemType::InvincibleFruit, 0.05f, 2)},
       {{1, 171}, {2, 170}, {3, 170}, {4, 170}, {5, 170}, {kInvincible, 100}, {6, 49}}},
      {"arrow acquired before invincible, catalogue in another order",
       {kInvincible, kArrow, 6, 1, 2, 3, 4, 5},
       {Item(ItemType::Arrow, 0.1f, 1), Item(ItemType::InvincibleFruit, 0.05f, 1)},
       {{1, 161},
        {2, 160},
        {3, 160},
        {4, 160},
        {5, 160},
        {kArrow, 100},
        {kInvincible, 50},
        {6, 49}}},
      {"no orange: what is left over falls to the last entry",
       {1, 2, 3, kArrow},
       {Item(ItemType::Arrow, 0.125f, 1)},
       {{1, 292}, {2, 291}, {3, 291}, {kArrow, 126}}},
      {"share exactly 0: only r = 0 draws the first ordinary fruit",
       {1, 2, kInvincible},
       {Item(ItemType::InvincibleFruit, 0.5f, 2)},
       {{1, 1}, {kInvincible, 999}}},
      {"special weights over 950 leave the ordinary fruits out",
       {1, 2, 3, 4, 5, 6, kInvincible},
       {Item(ItemType::InvincibleFruit, 0.5f, 2)},
       {{kInvincible, 951}, {6, 49}}},
      {"no ordinary fruit; an arrow not owned is never drawn",
       {6, kInvincible, kArrow},
       {Item(ItemType::InvincibleFruit, 0.25f, 1)},
       {{kInvincible, 251}, {6, 749}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.catalogue, c.items);
    std::vector<std::pair<int, int>> runs;
    for (int r = 0; r < 1000; ++r) {
      int id = Draw(r);
      // Only neighbouring equal ids are joined, so a fruit drawn in two separate ranges would
      // appear twice and fail the comparison.
      if (runs.empty() || runs.back().first != id) runs.emplace_back(id, 0);
      ++runs.back().second;
    }
    EXPECT_EQ(runs, c.runs);
    // A failed draw would repeat the last id and could pass for a longer run; the error count
    // exposes it.
    EXPECT_EQ(sink.CountErrors(), 0);
    sink.Clear();
  }
}

TEST_F(DrawTest, WritesTheWeightsTheValueAndTheRoundOfThePick) {
  Build({1, 2, 3, 4, 5, 6, Const::InvincibleFruitId}, {Item(ItemType::InvincibleFruit, 0.05f, 2)});
  sink.Clear();
  // The upper edge of the range: five shares of 170 make 850, the special weight of 100 makes 950,
  // and 950 itself still counts.
  EXPECT_EQ(Draw(950), Const::InvincibleFruitId);
  std::vector<std::string> lines;
  for (const auto& line : sink.Lines())
    lines.push_back(line.text);
  // The whole log is compared, so an extra line or another order fails. Rounds count from 0, so 5
  // is the sixth entry, after the five ordinary fruits.
  EXPECT_EQ(lines, (std::vector<std::string>{"invincibleFruitWeight: 100", "OrangeWeight: 50",
                                             "otherFruitWeight: 170", "randomValue: 950",
                                             "匹配到水果轮数: 5"}));

  // Four shares of 237 and the orange end at 998: r = 999 falls through to the last entry,
  // without a round line.
  Build({1, 2, 3, 4, 6});
  sink.Clear();
  EXPECT_EQ(Draw(999), 6);
  EXPECT_TRUE(LinesStartingWith("匹配到水果轮数").empty());
  EXPECT_TRUE(sink.Contains("randomValue: 999"));
}

TEST_F(DrawTest, PreviewsShowTheDrawnFruitAndWhatTwoOfItMergeInto) {
  struct Case {
    const char* name;
    std::vector<int> catalogue;
    ItemList items;
    int drawn;
    const char* merged;  // the sprite NextFuriteEquals shows
  };
  // Each catalogue has one entry, so r = 500 must draw it; fruit 6 covers only 0 to 50 and is
  // reached as the last entry. Where nothing comes next in the chain, the merge preview shows the
  // default sprite, "unit".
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
    EXPECT_EQ(Draw(500), c.drawn);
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
  // A successful draw first, so that there is a fruit and a preview to keep.
  ASSERT_EQ(Draw(10), 2);
  sink.Clear();

  game->FuritePrefabs.clear();
  // The result is not used: it would be the kept fruit's id, 2, even though the draw failed.
  Draw(10);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_EQ(game->NextFuriteEntity()->Id, 2);
  EXPECT_EQ(SpriteName(game->NextFurite.Get()), "fruit_02");

  // A template without a definition fails at the first read of its id.
  FruitTemplate bare;
  bare.name = "Bare";
  // The catalogue holds a plain pointer to bare, which must outlive the draw. The sound entry in
  // front does not rescue it: one unusable template fails the whole draw.
  game->FuritePrefabs = {fruits.Template(1), &bare};
  sink.Clear();
  Draw(10);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_EQ(game->NextFuriteEntity()->Id, 2);
}

}  // namespace
}  // namespace run_test
