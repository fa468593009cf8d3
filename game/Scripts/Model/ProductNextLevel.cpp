/*
 * Picks the text for one more purchase by the product's type, taking its figures from the item's
 * base value or from the player record and placing them in a translated line. It only reads its
 * arguments, and an empty string means there is nothing to show.
 */
#include "game/Scripts/Model/ProductNextLevel.h"

#include "engine/core/math.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/NumberText.h"

namespace {

constexpr const char* kArrow = " → ";

// The text of key with its figures filled in ("3.0% → 3.2%").
std::string Say(const char* key, const std::string& figures) {
  return FillIn(Tr(key), {figures});
}

std::string Percent(float fraction) {
  return FormatFixed(fraction * 100.0f, 1) + "%";
}

// An allowance at the top of the range stays there when bought, and says so.
std::string FromTo(int now) {
  return std::to_string(now) + kArrow + std::to_string(engine::SaturatingAdd(now, 1));
}

}  // namespace

std::string ProductNextLevel(const ProductEntity& product, const Settings& record) {
  using Type = ProductEntity::ProductType;
  // Checked before the switch, so a level above the maximum also reads as maxed.
  if (ProductEntity::IsLevelled(product.Type) && product.Level >= product.MaxLevel)
    return Tr("shop.maxed");
  switch (product.Type) {
    case Type::Normal: {
      if (!product.itemEntity) return "";
      float now = product.itemEntity->BaseValue;
      // ItemBaseValue is the step of a single purchase: 0.03 with a step of 0.002 gives "3.0% →
      // 3.2%".
      return Say("shop.nextEffect", Percent(now) + kArrow + Percent(now + product.ItemBaseValue));
    }
    case Type::ArrowCount:
      return Say("shop.nextCap", FromTo(record.ArrowCount));
    case Type::InvincibleFruitCount:
      return Say("shop.nextCap", FromTo(record.InvincibleFruitCount));
    case Type::Arrow:
      return Say("shop.nextStock", FromTo(record.Arrow));
    case Type::InvincibleFruit:
      return Say("shop.nextStock", FromTo(record.InvincibleFruit));
  }
  return "";
}
