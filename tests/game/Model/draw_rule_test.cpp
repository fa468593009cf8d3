// The next-fruit draw's rule: the weights from the owned items and the pick by a random value.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Model/FuriteDraw.h"
#include "rule_fixture.h"

namespace {

using model_test::Item;

constexpr int kInvincible = Const::InvincibleFruitId;
constexpr int kArrow = Const::ArrowId;

// A catalogue of fruit ids, each its own key.
std::vector<DrawFruit<int>> Catalogue(const std::vector<int>& ids) {
  std::vector<DrawFruit<int>> out;
  for (int id : ids)
    out.push_back({id, id});
  return out;
}

// Weights are whole numbers out of 1000, worked out in this order: the owned special items as
// acquired, 50 for fruit 6 if the catalogue has it, then an equal share of what remains for the
// ordinary fruits. Five of them get (1000 - 50) / 5 = 190 each. The map is ordered differently:
// ordinary fruits first, then the special ones, and fruit 6 last.
TEST(DrawWeightsTest, WritesEachWeightAndEveryValueOfRPicksTheEntryItsTotalCovers) {
  struct Case {
    const char* name;
    std::vector<int> catalogue;
    ItemList items;
    std::vector<std::string> lines;  // written while weighing
    // (fruit id, how many of the kDrawTotal values of r draw it), in the order of r.
    std::vector<std::pair<int, int>> runs;
  };
  // r starts at 0 and an entry is taken up to and including its running total, so a first entry of
  // weight 190 covers 0 to 190, which is 191 values. The share drops its fraction: four ordinary
  // fruits get 950 / 4 = 237, the totals end at 4 * 237 + 50 = 998, and the last entry also takes
  // r = 999, which makes 51.
  const Case cases[] = {
      {"five ordinary fruits",
       {1, 2, 3, 4, 5, 6},
       {},
       {"OrangeWeight: 50", "otherFruitWeight: 190"},
       {{1, 191}, {2, 190}, {3, 190}, {4, 190}, {5, 190}, {6, 49}}},
      {"four ordinary fruits; a box item changes nothing",
       {1, 2, 3, 4, 6},
       {Item(ItemType::BasketWidthIncrease, 0.5f, 2)},
       {"OrangeWeight: 50", "otherFruitWeight: 237"},
       {{1, 238}, {2, 237}, {3, 237}, {4, 237}, {6, 51}}},
      {"invincible item 0.05 at level 2",
       {1, 2, 3, 4, 5, 6, kInvincible, kArrow},
       {Item(ItemType::InvincibleFruit, 0.05f, 2)},
       {"invincibleFruitWeight: 100", "OrangeWeight: 50", "otherFruitWeight: 170"},
       {{1, 171}, {2, 170}, {3, 170}, {4, 170}, {5, 170}, {kInvincible, 100}, {6, 49}}},
      {"arrow acquired before invincible, catalogue in another order",
       {kInvincible, kArrow, 6, 1, 2, 3, 4, 5},
       {Item(ItemType::Arrow, 0.1f, 1), Item(ItemType::InvincibleFruit, 0.05f, 1)},
       {"arrowWeight: 100", "invincibleFruitWeight: 50", "OrangeWeight: 50",
        "otherFruitWeight: 160"},
       {{1, 161},
        {2, 160},
        {3, 160},
        {4, 160},
        {5, 160},
        {kArrow, 100},
        {kInvincible, 50},
        {6, 49}}},
      {"a fruit weighed again keeps its place; the last item's weight counts",
       {1, kInvincible, kArrow},
       {Item(ItemType::Arrow, 0.1f, 1), Item(ItemType::InvincibleFruit, 0.05f, 1),
        Item(ItemType::Arrow, 0.2f, 1)},
       {"arrowWeight: 100", "invincibleFruitWeight: 50", "arrowWeight: 200",
        "otherFruitWeight: 750"},
       {{1, 751}, {kArrow, 200}, {kInvincible, 49}}},
      {"a special item without its fruit in the catalogue weighs nothing",
       {1, 2, 6},
       {Item(ItemType::Arrow, 0.5f, 1), Item(ItemType::Exp, 0.5f, 1)},
       {"OrangeWeight: 50", "otherFruitWeight: 475"},
       {{1, 476}, {2, 475}, {6, 49}}},
      {"a template listed twice is one entry but counts twice in the share",
       {1, 1, 2, 6},
       {},
       {"OrangeWeight: 50", "otherFruitWeight: 316"},
       {{1, 317}, {2, 316}, {6, 367}}},
      {"no orange: what is left over falls to the last entry",
       {1, 2, 3, kArrow},
       {Item(ItemType::Arrow, 0.125f, 1)},
       {"arrowWeight: 125", "otherFruitWeight: 291"},
       {{1, 292}, {2, 291}, {3, 291}, {kArrow, 126}}},
      {"share exactly 0: only r = 0 draws the first ordinary fruit",
       {1, 2, kInvincible},
       {Item(ItemType::InvincibleFruit, 0.5f, 2)},
       {"invincibleFruitWeight: 1000", "otherFruitWeight: 0"},
       {{1, 1}, {kInvincible, 999}}},
      {"special weights over 950 leave the ordinary fruits out",
       {1, 2, 3, 4, 5, 6, kInvincible},
       {Item(ItemType::InvincibleFruit, 0.5f, 2)},
       {"invincibleFruitWeight: 1000", "OrangeWeight: 50", "otherFruitWeight: -10"},
       {{kInvincible, 951}, {6, 49}}},
      {"no ordinary fruit; an arrow not owned is never drawn",
       {6, kInvincible, kArrow},
       {Item(ItemType::InvincibleFruit, 0.25f, 1)},
       {"invincibleFruitWeight: 250", "OrangeWeight: 50", "otherFruitWeight: 0"},
       {{kInvincible, 251}, {6, 749}}},
      {"an empty catalogue draws nothing", {}, {}, {"otherFruitWeight: 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // The callback receives each line during the weighing, so the comparison below checks the
    // order of the steps as well as their figures.
    auto map = DrawWeights(Catalogue(c.catalogue), c.items,
                           [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(lines, c.lines);
    std::vector<std::pair<int, int>> runs;
    // Going through all values of r instead of drawing at random makes the counts exact. It also
    // shows that negative shares stay in the totals: with a special weight of 1000 each of five
    // ordinary fruits gets (1000 - 1000 - 50) / 5 = -10. The total falls to -50, rises to 950 with
    // the special fruit, and leaves 951 to 999 to fruit 6.
    for (int r = 0; r < kDrawTotal; ++r) {
      std::optional<DrawPick> pick = PickDrawEntry(map, r);
      if (!pick) continue;
      int id = map[pick->index].key;
      // A new run starts whenever the id changes. A fruit drawn in two separate stretches would
      // give two runs and fail, so this checks the order of the map and not just the amounts.
      if (runs.empty() || runs.back().first != id) runs.emplace_back(id, 0);
      ++runs.back().second;
    }
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(DrawWeightsTest, AMissingItemIsAMissingReferenceAfterTheLinesBeforeIt) {
  std::vector<std::string> lines;
  // The null item stands second: the arrow's line, 0.1 * 1 * 1000 = 100, has already been written
  // when the exception comes, and the line for the ordinary fruits is not reached.
  ItemList items = {Item(ItemType::Arrow, 0.1f, 1), nullptr};
  EXPECT_THROW(DrawWeights(Catalogue({1, kArrow}), items,
                           [&lines](const std::string& line) { lines.push_back(line); }),
               engine::MissingReference);
  EXPECT_EQ(lines, std::vector<std::string>{"arrowWeight: 100"});
}

TEST(PickDrawEntryTest, TellsAPickByTheRunningTotalFromTheFallBack) {
  struct Case {
    const char* name;
    std::vector<int> weights;
    int r;
    std::optional<size_t> index;
    bool matched;
  };
  // With weights 190, 190 and 50 the totals are 190, 380 and 430, so r = 380 still belongs to
  // index 1 and 381 to index 2. With -10, -10 and 1000 they are -10, -20 and 980, so r = 0 passes
  // over the first two. matched is false when r lies beyond the final total and the last entry is
  // given only as a fall-back.
  const Case cases[] = {
      {"r = 0 takes a first entry of weight 0", {0, 500, 500}, 0, 0, true},
      {"r equal to a running total takes that entry", {190, 190, 50}, 380, 1, true},
      {"one past it takes the next", {190, 190, 50}, 381, 2, true},
      {"past the final total: the last entry, not matched",
       {237, 237, 237, 237, 50},
       999,
       4,
       false},
      {"negative weights lower the total", {-10, -10, 1000}, 0, 2, true},
      {"an empty map picks nothing", {}, 0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DrawEntry<int>> map;
    // Each key is the entry's position, read from the size before the push.
    for (int weight : c.weights)
      map.push_back({static_cast<int>(map.size()), weight});
    std::optional<DrawPick> pick = PickDrawEntry(map, c.r);
    // The assertion ends the test on a mismatch, so after the check below both optionals hold a
    // value and may be dereferenced.
    ASSERT_EQ(pick.has_value(), c.index.has_value());
    if (!pick) continue;
    EXPECT_EQ(pick->index, *c.index);
    EXPECT_EQ(pick->matched, c.matched);
  }
}

}  // namespace
