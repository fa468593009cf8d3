#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/record_fields.h"
#include "game/Scripts/Model/ItemEntity.h"

// One thing the shop sells for coins. The catalogue records are data assets loaded with the
// game's data and shared by every list that shows them. Only Level changes in play; it is
// kept between launches in "<Id>_product.json" in the data folder, and only Level is read
// back from that file: prices, texts and limits always come from the assets.
class ProductEntity {
 public:
  // The product kinds; saved as their number.
  enum class ProductType : int {
    Normal = 0,                // levelled; each level adds ItemBaseValue to its item's BaseValue
    Arrow = 1,                 // one arrow fruit more in stock
    ArrowCount = 2,            // levelled; one arrow fruit more per run
    InvincibleFruit = 3,       // one invincible fruit more in stock
    InvincibleFruitCount = 4,  // levelled; one invincible fruit more per run
  };
  // The last kind: a file's kinds are 0 to it (IsKnown, the loader's error line).
  static constexpr ProductType kLastType = ProductType::InvincibleFruitCount;

  // The shape in which a product file is read back.
  struct ProductEntityLevel {
    int Level = 0;
  };

  ProductType Type = ProductType::Normal;
  std::shared_ptr<ItemEntity> itemEntity;  // Normal: the item it raises; shared, may be null
  float ItemBaseValue = 0;  // Normal: added to the item's BaseValue; all: the figure per level
  int Id = 0;
  std::string Name;
  std::string Description;  // "{BasePriceIncrement}" stands for the effect bought so far
  std::string Icon;         // sprite name, looked up in the sprite library
  int Level = 0;
  int MaxLevel = 0;
  int BasePriceIncrement = 0;  // coins more per level bought
  int Price = 0;               // at level 0
  // What a player reads, per language, never saved: Name and Description stay the authored
  // texts of the product's file and the debug lines, and are shown where these are empty.
  LocalText DisplayName;
  LocalText DisplayDescription;  // a template as Description

  // "3_product.json" for product 3.
  static std::string FileName(int id);

  // True for the kinds that raise their level (Normal, ArrowCount, InvincibleFruitCount).
  static bool IsLevelled(ProductType type);
  // True for the five kinds above.
  static bool IsKnown(ProductType type);

  // Price + BasePriceIncrement × Level, clamped into 0 ... INT32_MAX (see ClampedPrice).
  int CurrentPrice() const;
  // Description with every "{BasePriceIncrement}" replaced by ItemBaseValue × Level: for a
  // Normal product in percent with one decimal ("10.0%"), for the others as a plain number
  // ("3").
  std::string GetDescription() const;
  // The same figure with two decimals and "%" for every kind ("10.00%").
  std::string GetNextDescription() const;
  // In the language shown: DisplayName, and DisplayDescription filled in as GetDescription.
  const std::string& ShownName() const;
  std::string ShownDescription() const;

  // Fixes the file path in the current data folder, then LoadProduct. Done once when the
  // catalogue is loaded.
  void Activate();
  const std::string& FilePath() const { return filePath; }

  // Level + 1, then SaveProduct. No upper bound here: the shop guards it. Says whether the
  // file was written.
  bool AddLevel();
  // Level := value, then SaveProduct.
  bool SetLevel(int value);
  // Writes the whole record to the product's file, replacing it; false (with an error line)
  // when it could not be written.
  bool SaveProduct();
  // Reads Level back from the product's file, if there is one; a file without "Level" reads
  // as 0. A file that cannot be read or parsed keeps the level in memory, with one error line
  // naming it (and a .bad copy beside it).
  void LoadProduct();
  // The record's own level purchase, no coins involved: below MaxLevel raises the level and
  // Price, saves and returns true; otherwise logs "Cannot purchase. Maximum level reached."
  bool Purchase();

  // The saved form: kProductFields in order.
  engine::Json ToJson() const;

 private:
  // ItemBaseValue × Level as the descriptions show it.
  std::string EffectFigure() const;

  std::string filePath;
};

// The saved fields of "<Id>_product.json", in file order; only Level is read back.
using ProductField = engine::RecordField<ProductEntity, ProductEntity::ProductEntityLevel>;
inline const ProductField kProductFields[] = {
    ProductField::Written<&ProductEntity::Type>("Type"),
    {"itemEntity",
     [](const ProductEntity& product) {
       return engine::JsonAssetRef(
           product.itemEntity ? "item " + std::to_string(product.itemEntity->Id) : "");
     }},
    ProductField::Written<&ProductEntity::ItemBaseValue>("ItemBaseValue"),
    ProductField::Written<&ProductEntity::Id>("Id"),
    ProductField::Written<&ProductEntity::Name>("Name"),
    ProductField::Written<&ProductEntity::Description>("Description"),
    ProductField::WrittenAsAsset<&ProductEntity::Icon>("Icon"),
    ProductField::Saved<&ProductEntity::Level, &ProductEntity::ProductEntityLevel::Level>("Level"),
    ProductField::Written<&ProductEntity::MaxLevel>("MaxLevel"),
    ProductField::Written<&ProductEntity::BasePriceIncrement>("BasePriceIncrement"),
    ProductField::Written<&ProductEntity::Price>("Price"),
};

// The products in display order.
using ProductList = std::vector<std::shared_ptr<ProductEntity>>;
