// What owned items do to the run: shrink, bonus experience, draw weight and the box.

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "game/Scripts/Model/FuriteDraw.h"
#include "game/Scripts/Model/ItemEffects.h"
#include "rule_fixture.h"

namespace {

using model_test::Item;

TEST(ItemEffectsTest, ShrinkFactorIsOneLessTheEffectFlooredOnlyWhenAsked) {
  struct Case {
    const char* name;
    ItemType type;
    float baseValue;
    int level;
    int itemId;
    bool floor;
    float factor;  // for fruit 3
  };
  // The factor is 1 - baseValue * level, used only if the item is a shrink item and its id is that
  // of the fruit: 1 - 0.1 * 2 = 0.8. 0.25 * 4 is exact in binary, so those two cases hit 0 itself
  // and show that the floor covers 0 as well as negative factors.
  const Case cases[] = {
      {"its own fruit", ItemType::FruitShrink, 0.1f, 2, 3, false, 0.8f},
      {"another fruit", ItemType::FruitShrink, 0.1f, 2, 4, false, 1},
      {"another kind with the same id", ItemType::Exp, 0.1f, 2, 3, false, 1},
      {"exactly 0 unfloored", ItemType::FruitShrink, 0.25f, 4, 3, false, 0},
      {"exactly 0 floored", ItemType::FruitShrink, 0.25f, 4, 3, true, kShrinkFloor},
      {"below 0 unfloored turns the fruit over", ItemType::FruitShrink, 0.5f, 3, 3, false, -0.5f},
      {"below 0 floored", ItemType::FruitShrink, 0.5f, 3, 3, true, kShrinkFloor},
      {"above 0 is never floored", ItemType::FruitShrink, 0.4f, 2, 3, true, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison allows a few steps of float rounding, since 1 - 0.4f * 2 need not be the
    // float nearest to 0.2.
    EXPECT_FLOAT_EQ(ShrinkFactor(*Item(c.type, c.baseValue, c.level, c.itemId), 3, c.floor),
                    c.factor);
  }
}

TEST(ItemEffectsTest, BonusAndWeightAreTruncatedFrom32BitFloats) {
  struct Case {
    const char* name;
    ItemType type;
    float baseValue;
    int level;
    int points;
    int bonus;
  };
  // 0.02f lies slightly below 0.02. In 32-bit floats the product with 2 and 25 rounds up to 1,
  // while in double it would stay at about 0.99999998 and be truncated to 0. Moving the formula to
  // double would therefore change bonuses.
  const Case bonuses[] = {
      {"0.1 at level 2 on 15 points", ItemType::Exp, 0.1f, 2, 15, 3},
      {"half a point is none", ItemType::Exp, 0.1f, 1, 5, 0},
      {"0.02f x 2 x 25 reaches 1 in 32-bit floats", ItemType::Exp, 0.02f, 2, 25, 1},
      {"a negative bonus truncates toward zero", ItemType::Exp, -0.1f, 1, 15, -1},
      {"another kind gives none", ItemType::FruitShrink, 0.1f, 2, 15, 0},
  };
  for (const Case& c : bonuses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExperienceBonus(*Item(c.type, c.baseValue, c.level), c.points), c.bonus);
  }

  struct WeightCase {
    float baseValue;
    int level;
    int weight;
  };
  // The weight is baseValue * level * 1000, truncated. 0.01f * 5 rounds to just under 0.05, so the
  // product is about 49.999996 and gives 49; rounding to nearest would give 50. At level 1 the
  // float product rounds up to 10, where double would give 9.
  const WeightCase weights[] = {
      {0.05f, 2, 100}, {0.125f, 1, 125}, {0.01f, 1, 10}, {0.01f, 5, 49}, {0, 3, 0}};
  for (const WeightCase& c : weights) {
    SCOPED_TRACE(testing::Message() << c.baseValue << " at level " << c.level);
    EXPECT_EQ(SpecialWeight(*Item(ItemType::Arrow, c.baseValue, c.level)), c.weight);
  }
}

// An effect beyond the integer it becomes is held at its edge instead of being undefined.
TEST(ItemEffectsTest, BonusAndWeightBeyondAnIntegerStopAtItsEdge) {
  const float inf = std::numeric_limits<float>::infinity();
  // Infinity and 1e12 * 15 both lie far above INT_MAX, and C++ leaves converting such a float to
  // int undefined, so the limit has to be applied before the conversion.
  EXPECT_EQ(ExperienceBonus(*Item(ItemType::Exp, inf, 1), 15), INT_MAX);
  EXPECT_EQ(ExperienceBonus(*Item(ItemType::Exp, 1e12f, 1), 15), INT_MAX);
  EXPECT_EQ(ExperienceBonus(*Item(ItemType::Exp, -1e12f, 1), 15), INT_MIN);
  // 3e38f * 5 exceeds the largest float, about 3.4e38, so the effect is already infinite before it
  // is scaled to a weight.
  EXPECT_EQ(SpecialWeight(*Item(ItemType::Arrow, 3e38f, 5)), INT_MAX);
  EXPECT_EQ(SpecialWeight(*Item(ItemType::InvincibleFruit, 1e12f, 1)), INT_MAX);
}

// A base value is usable only when every formula of its item's kind stays in range at the
// item's highest level.
TEST(ItemEffectsTest, ABaseValueIsRefusedWhenAnEffectAtTheHighestLevelLeavesItsRange) {
  struct Case {
    const char* name;
    ItemType type;
    float baseValue;
    bool usable;
  };
  // The figures are for level 5 and a largest merge of 2000 points. A bonus of 1e6 * 5 * 2000 =
  // 1e10 does not fit an int, but 1e3 * 5 * 2000 = 1e7 does. A weight of 1e6 * 5 * 1000 = 5e9 is
  // too large, and 1e5 gives 5e8, which fits. Even a kind without a formula here, such as
  // BasketShake, is refused when baseValue * 5 overflows a float.
  const Case cases[] = {
      {"an ordinary bonus", ItemType::Exp, 0.1f, true},
      {"a bonus beyond an integer on the largest merge", ItemType::Exp, 1e6f, false},
      {"a bonus just inside on the largest merge", ItemType::Exp, 1e3f, true},
      {"a weight beyond an integer", ItemType::Arrow, 1e6f, false},
      {"a weight inside", ItemType::InvincibleFruit, 1e5f, true},
      {"a box that overflows", ItemType::BasketWidthIncrease, 3e38f, false},
      {"a box at its largest finite size", ItemType::BasketHeightIncrease, 1e37f, true},
      {"a shrink that overflows", ItemType::FruitShrink, -3e38f, false},
      {"an effect that is not finite at level 5", ItemType::BasketShake, 3e38f, false},
      {"no effect, any finite value", ItemType::BasketShake, 1e30f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item carries a harmless 0.1 and the tested value is passed separately, so a value can be
    // judged before the item takes it. The item is at level 1, which shows that MaxLevel and not
    // Level sets the size of the effect.
    auto item = Item(c.type, 0.1f, 1);
    item->MaxLevel = 5;
    item->Value = 1;
    // The result is the reason as text, and an empty text means usable.
    EXPECT_EQ(WhyEffectUnusable(*item, c.baseValue, 2000).empty(), c.usable)
        << WhyEffectUnusable(*item, c.baseValue, 2000);
  }
}

TEST(ItemEffectsTest, AtTheStartOfARunBoxItemsCompound) {
  struct Case {
    const char* name;
    ItemList items;
    engine::Vec3 scale;
  };
  const Case cases[] = {
      {"one width item", {Item(ItemType::BasketWidthIncrease, 0.1f, 2)}, {1.2f, 1, 1}},
      {"two width items",
       {Item(ItemType::BasketWidthIncrease, 0.1f, 2, 1),
        Item(ItemType::BasketWidthIncrease, 0.1f, 2, 2)},
       {1.2f * 1.2f, 1, 1}},
      {"width and height",
       {Item(ItemType::BasketWidthIncrease, 0.1f, 1),
        Item(ItemType::BasketHeightIncrease, 0.5f, 1)},
       {1.1f, 1.5f, 1}},
      {"other kinds leave the box",
       {Item(ItemType::BasketShake, 0.5f, 1), Item(ItemType::Exp, 0.5f, 1)},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Vec3 scale{1, 1, 1};
    bool any = false;
    // The same scale passes through the items one after another, so their effects multiply: two
    // items of 0.2 give 1.2 * 1.2 = 1.44 and not 1.4.
    for (const auto& item : c.items) {
      any = any || IsBoxItem(*item);
      scale = BoxScaleAtRunStart(scale, *item);
    }
    EXPECT_FLOAT_EQ(scale.x, c.scale.x);
    EXPECT_FLOAT_EQ(scale.y, c.scale.y);
    EXPECT_EQ(scale.z, 1);
    // This holds only while every box item in the table has an effect other than 0; one without
    // effect would count as a box item and leave the scale at 1.
    EXPECT_EQ(any, c.scale != engine::Vec3(1, 1, 1));
  }
}

TEST(ItemEffectsTest, AChoiceSetsTheAxisFromTheAuthoredValue) {
  struct Case {
    const char* name;
    ItemType type;
    float baseValue;
    int level;
    BoxPlacement before;
    BoxPlacement after;
  };
  const BoxPlacement unit{{0, 0, 0}, {1, 1, 1}};
  // The axis is set to 1 + baseValue * level, whatever the scale was before: level 2 gives 1 + 0.1
  // * 2 = 1.2 and not 1.1 * 1.1 = 1.21. When the height goes from 1 to 1.2, y rises by 0.1, from
  // -3 to -2.9, which keeps the bottom of a box one unit high and centred on its position where it
  // was.
  const Case cases[] = {
      {"width at level 1", ItemType::BasketWidthIncrease, 0.1f, 1, unit, {{0, 0, 0}, {1.1f, 1, 1}}},
      {"width at level 2 is 1.2, not 1.21",
       ItemType::BasketWidthIncrease,
       0.1f,
       2,
       {{0, 0, 0}, {1.1f, 1, 1}},
       {{0, 0, 0}, {1.2f, 1, 1}}},
      {"height raises the box by half the change",
       ItemType::BasketHeightIncrease,
       0.2f,
       1,
       {{2, -3, 0}, {1, 1, 1}},
       {{2, -2.9f, 0}, {1, 1.2f, 1}}},
      {"a shake item changes nothing",
       ItemType::BasketShake,
       0.2f,
       1,
       {{2, -3, 0}, {1.5f, 1, 1}},
       {{2, -3, 0}, {1.5f, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxPlacement box = BoxAfterChoice(c.before, *Item(c.type, c.baseValue, c.level));
    // All axes of position and scale are compared, so a change on an axis the item has no business
    // with fails as well.
    for (auto [got, want] :
         {std::pair{box.position, c.after.position}, {box.scale, c.after.scale}}) {
      EXPECT_FLOAT_EQ(got.x, want.x);
      EXPECT_FLOAT_EQ(got.y, want.y);
      EXPECT_FLOAT_EQ(got.z, want.z);
    }
  }
}

}  // namespace
