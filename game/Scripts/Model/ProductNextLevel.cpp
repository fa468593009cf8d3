#include "game/Scripts/Model/ProductNextLevel.h"

#include "game/Scripts/Model/NumberText.h"

namespace {

// The shop row's words for the next purchase: a Chinese line, then an English one, each
// around its figures ("3.0% → 3.2%").
struct Words {
  const char* chinese;
  const char* english;
  const char* englishEnd;
};
constexpr Words kNextEffect{"下一级：每级 ", "Next: ", " a level"};
constexpr Words kNextCap{"下一级：每局 ", "Next: ", " a run"};
constexpr Words kNextStock{"买一个：库存 ", "Buy one: ", " in stock"};
constexpr const char* kMaxed = "已满级\nMaxed out";
constexpr const char* kArrow = " → ";

std::string Say(const Words& words, const std::string& figures) {
  return words.chinese + figures + "\n" + words.english + figures + words.englishEnd;
}

std::string Percent(float fraction) {
  return FormatFixed(fraction * 100.0f, 1) + "%";
}

std::string FromTo(int now) {
  return std::to_string(now) + kArrow + std::to_string(now + 1);
}

}  // namespace

std::string ProductNextLevel(const ProductEntity& product, const Settings& record) {
  using Type = ProductEntity::ProductType;
  if (ProductEntity::IsLevelled(product.Type) && product.Level >= product.MaxLevel) return kMaxed;
  switch (product.Type) {
    case Type::Normal: {
      if (!product.itemEntity) return "";
      float now = product.itemEntity->BaseValue;
      return Say(kNextEffect, Percent(now) + kArrow + Percent(now + product.ItemBaseValue));
    }
    case Type::ArrowCount:
      return Say(kNextCap, FromTo(record.ArrowCount));
    case Type::InvincibleFruitCount:
      return Say(kNextCap, FromTo(record.InvincibleFruitCount));
    case Type::Arrow:
      return Say(kNextStock, FromTo(record.Arrow));
    case Type::InvincibleFruit:
      return Say(kNextStock, FromTo(record.InvincibleFruit));
  }
  return "";
}
