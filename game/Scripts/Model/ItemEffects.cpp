/*
 * Turns an item's level and base value into the figures a run needs: fruit scale, bonus
 * experience, and the box's size and place. The functions keep no state, and an item of another
 * kind yields a neutral result (1, 0 or the unchanged box), so callers need not sort items first.
 * WhyEffectUnusable tries these formulas at MaxLevel, before a base value is accepted.
 */
#include "game/Scripts/Model/ItemEffects.h"

#include <cmath>

#include "game/Scripts/Model/FuriteDraw.h"

namespace {

// The size factor of a box item: 1 + EffectValue.
float BoxFactor(const ItemEntity& item) {
  return item.EffectValue() + 1;
}

}  // namespace

std::string WhyEffectUnusable(const ItemEntity& item, float baseValue, int largestPoints) {
  // The candidate value is used instead of the item's own BaseValue, so it can be tested before it
  // is stored.
  float effect = baseValue * static_cast<float>(item.MaxLevel);
  std::string at = " at level " + std::to_string(item.MaxLevel);
  if (!std::isfinite(effect)) return "gives no finite effect" + at;
  switch (item.Type) {
    case ItemType::Exp:
      if (!engine::FitsInt32(effect * static_cast<float>(largestPoints)))
        return "gives an experience bonus beyond an integer" + at;
      break;
    case ItemType::InvincibleFruit:
    case ItemType::Arrow:
      if (!engine::FitsInt32(effect * static_cast<float>(kDrawTotal))) return "gives a draw weight beyond an integer" + at;
      break;
    case ItemType::BasketWidthIncrease:
    case ItemType::BasketHeightIncrease:
      // A finite effect can still overflow once multiplied by Value, hence this second test.
      if (!std::isfinite(item.Value * (effect + 1))) return "gives no finite box size" + at;
      break;
    case ItemType::FruitShrink:
      if (!std::isfinite(1.0f - effect)) return "gives no finite shrink factor" + at;
      break;
    case ItemType::BasketShake:
      break;
  }
  return "";
}

float ShrinkFactor(const ItemEntity& item, int fruitId, bool floor) {
  if (item.Type != ItemType::FruitShrink || item.Id != fruitId) return 1;
  float factor = 1.0f - item.EffectValue();
  // BaseValue 0.25 at level 4 gives 1 - 1 = 0, which becomes 0.1 here.
  if (floor && factor <= 0) factor = kShrinkFloor;
  return factor;
}

int ExperienceBonus(const ItemEntity& item, int points) {
  if (item.Type != ItemType::Exp) return 0;
  return engine::SaturatingToInt32(item.EffectValue() * static_cast<float>(points));
}

bool IsBoxItem(const ItemEntity& item) {
  return item.Type == ItemType::BasketWidthIncrease || item.Type == ItemType::BasketHeightIncrease;
}

engine::Vec3 BoxScaleAtRunStart(engine::Vec3 scale, const ItemEntity& item) {
  if (item.Type == ItemType::BasketWidthIncrease)
    return {scale.x * BoxFactor(item), scale.y, scale.z};
  if (item.Type == ItemType::BasketHeightIncrease)
    return {scale.x, scale.y * BoxFactor(item), scale.z};
  return scale;
}

BoxPlacement BoxAfterChoice(BoxPlacement box, const ItemEntity& item) {
  engine::Vec3 at = box.position;
  engine::Vec3 old = box.scale;
  if (item.Type == ItemType::BasketHeightIncrease) {
    // Starts from the authored Value, so repeated choices do not compound. With Value 4 and the
    // effect going from 0.1 to 0.2, the height goes from 4.4 to 4.8 and the centre rises by 0.2.
    float newY = item.Value * BoxFactor(item);
    return {{at.x, at.y + (newY - old.y) * 0.5f, at.z}, {old.x, newY, old.z}};
  }
  if (item.Type == ItemType::BasketWidthIncrease) {
    return {at, {item.Value * BoxFactor(item), old.y, old.z}};
  }
  return box;
}
