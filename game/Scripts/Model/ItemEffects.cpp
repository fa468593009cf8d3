#include "game/Scripts/Model/ItemEffects.h"

namespace {

// The size factor of a box item: 1 + EffectValue.
float BoxFactor(const ItemEntity& item) {
  return item.EffectValue() + 1;
}

}  // namespace

float ShrinkFactor(const ItemEntity& item, int fruitId, bool floor) {
  if (item.Type != ItemType::FruitShrink || item.Id != fruitId) return 1;
  float factor = 1.0f - item.EffectValue();
  if (floor && factor <= 0) factor = kShrinkFloor;
  return factor;
}

int ExperienceBonus(const ItemEntity& item, int points) {
  if (item.Type != ItemType::Exp) return 0;
  return static_cast<int>(item.EffectValue() * static_cast<float>(points));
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
    float newY = item.Value * BoxFactor(item);
    return {{at.x, at.y + (newY - old.y) * 0.5f, at.z}, {old.x, newY, old.z}};
  }
  if (item.Type == ItemType::BasketWidthIncrease) {
    return {at, {item.Value * BoxFactor(item), old.y, old.z}};
  }
  return box;
}
