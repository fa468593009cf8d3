/*
 * Works out a shop product's price and texts from its level and keeps that level on disk. Activate
 * fixes the file path and loads the level; it has to come before any save, since SaveProduct
 * refuses while the path is empty. CurrentPrice and the descriptions are computed from Level on
 * each call, so a level change shows at once.
 */
#include "game/Scripts/Model/ProductEntity.h"

#include <optional>
#include <string_view>

#include "engine/core/decimal.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"
#include "game/Scripts/Model/NumberText.h"
#include "game/Scripts/Model/ProductPrice.h"

namespace {

constexpr std::string_view kPlaceholder = "{BasePriceIncrement}";

std::string ReplaceAll(const std::string& text, std::string_view placeholder,
                       const std::string& with) {
  // The search goes on in the original text behind each match, so a placeholder inside the
  // inserted text is not expanded again. The placeholder must not be empty, or the loop would
  // never move forward.
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, from)) {
    out.append(text, from, at - from);
    out += with;
    from = at + placeholder.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

std::string ProductEntity::FileName(int id) {
  return std::to_string(id) + "_product.json";
}

bool ProductEntity::IsLevelled(ProductType type) {
  return type == ProductType::Normal || type == ProductType::ArrowCount ||
         type == ProductType::InvincibleFruitCount;
}

// Relies on the kinds being numbered without gaps from Normal to kLastType; a kind added at the
// end needs kLastType moved with it, or it counts as unknown.
bool ProductEntity::IsKnown(ProductType type) {
  int value = static_cast<int>(type);
  return value >= static_cast<int>(ProductType::Normal) && value <= static_cast<int>(kLastType);
}

int ProductEntity::CurrentPrice() const {
  return ClampedPrice(Price, BasePriceIncrement, Level);
}

std::string ProductEntity::GetDescription() const {
  return ReplaceAll(Description, kPlaceholder, EffectFigure());
}

// A Normal product's value is a fraction: 0.02 at level 5 gives 0.1, shown as "10.0%". The other
// kinds show the product itself, so 1 at level 3 gives "3".
std::string ProductEntity::EffectFigure() const {
  float effect = ItemBaseValue * static_cast<float>(Level);
  return Type == ProductType::Normal ? FormatFixed(effect * 100.0f, 1) + "%"
                                     : engine::ShortestText(effect);
}

const std::string& ProductEntity::ShownName() const {
  return DisplayName.Or(GameTexts::Shared().Current(), Name);
}

std::string ProductEntity::ShownDescription() const {
  return ReplaceAll(DisplayDescription.Or(GameTexts::Shared().Current(), Description), kPlaceholder,
                    EffectFigure());
}

std::string ProductEntity::GetNextDescription() const {
  float effect = ItemBaseValue * static_cast<float>(Level);
  return ReplaceAll(Description, kPlaceholder, FormatFixed(effect, 2) + "%");
}

void ProductEntity::Activate() {
  filePath = engine::PathJoin(engine::DataFolder(), FileName(Id));
  LoadProduct();
}

bool ProductEntity::AddLevel() {
  Level = engine::SaturatingAdd(Level, 1);
  return SaveProduct();
}

// The new level stays in memory even when the save fails, so false means that the file is behind,
// not that the change was undone. AddLevel behaves the same.
bool ProductEntity::SetLevel(int value) {
  Level = value;
  return SaveProduct();
}

bool ProductEntity::SaveProduct() {
  if (filePath.empty()) {
    engine::Log::Error("Cannot save product " + std::to_string(Id) + ": it was never activated");
    return false;
  }
  return engine::SaveRecordFile(filePath, ToJson());
}

void ProductEntity::LoadProduct() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (!record) return;
  // A file without "Level" reads as level 0; one whose "Level" does not read keeps it.
  ProductEntityLevel saved;
  if (engine::ReadFields(*record, saved, kProductFields)) Level = saved.Level;
}

bool ProductEntity::Purchase() {
  if (Level >= MaxLevel) {
    engine::Log::Info("Cannot purchase. Maximum level reached.");
    return false;
  }
  ++Level;
  Price = ClampedPrice(Price, BasePriceIncrement, Level);
  SaveProduct();
  engine::Log::Info("Purchased item " + std::to_string(Id) + ". New level: " +
                    std::to_string(Level) + ", New price: " + std::to_string(Price));
  return true;
}

engine::Json ProductEntity::ToJson() const {
  return engine::WriteFields(*this, kProductFields);
}
