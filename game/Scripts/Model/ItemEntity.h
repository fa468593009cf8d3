#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/record_fields.h"
#include "game/Scripts/Model/GameTexts.h"

// The item kinds; saved as their number.
enum class ItemType : int {
  BasketWidthIncrease = 0,   // widens the box
  BasketHeightIncrease = 1,  // heightens the box
  BasketShake = 2,           // no effect in the game's code
  InvincibleFruit = 3,       // draw weight of the invincible fruit
  FruitShrink = 4,           // shrinks the fruit kind whose id is the item's Id
  Arrow = 5,                 // draw weight of the arrow fruit
  Exp = 6,                   // bonus experience on every gain
};
// The last kind: a file's kinds are 0 to it (the loader's check and its error line).
inline constexpr ItemType kLastItemType = ItemType::Exp;

// One level-up item. The catalogue records are data assets loaded with the game's data and
// shared by every behaviour that refers to them; a run's owned items are copies of them that
// belong to the run's list and are never saved.
//
// A catalogue record keeps its BaseValue between launches in "<Id>_item.json" in the data
// folder. Only BaseValue is read back from that file.
class ItemEntity {
 public:
  // The shape in which an item file is read back.
  struct ItemEntityValue {
    float BaseValue = 0;
  };

  int Id = 0;
  ItemType Type = ItemType::BasketWidthIncrease;
  std::string Name;
  std::string Description;  // "{EffectValue}" stands for the effect as a percentage
  std::string Icon;         // sprite name, looked up in the sprite library
  int Level = 0;
  int MaxLevel = 0;
  float Value = 0;      // box-size kinds: the box's authored scale on the item's axis
  float BaseValue = 0;  // effect per level, as a fraction (0.1: 10 % per level)
  // The most points one merge scores (from the fruit catalogue), which the bonus of an Exp
  // item is checked against. Not saved.
  int largestMergePoints = 0;
  // What a player reads, per language, never saved: Name and Description stay the authored
  // texts of the item's file and the debug lines, and are shown where these are empty.
  LocalText DisplayName;
  LocalText DisplayDescription;  // a template as Description

  // "12_item.json" for item 12.
  static std::string FileName(int id);

  // A run's own copy of this record: every figure and text, but no file (the run's items are
  // never saved).
  std::shared_ptr<ItemEntity> RunCopy() const;

  // BaseValue × Level.
  float EffectValue() const;
  // Description with every "{EffectValue}" replaced by the effect at Level ("20.00%").
  std::string GetDescription() const;
  // The same at Level + 1.
  std::string GetNextDescription() const;
  // In the language shown: DisplayName, and DisplayDescription filled in as the two above.
  const std::string& ShownName() const;
  std::string ShownDescription() const;
  std::string ShownNextDescription() const;

  // Fixes the file path in the current data folder, then LoadItem. Done once when the
  // catalogue is loaded.
  void Activate();
  const std::string& FilePath() const { return filePath; }

  // BaseValue := value, then SaveItem. Says whether the file was written.
  bool SetBaseValue(float value);
  // Writes the whole record to the item's file, replacing it; false (with an error line) when
  // it could not be written.
  bool SaveItem();
  // Reads BaseValue back from the item's file, if there is one. A file that cannot be read or
  // parsed, or that has no usable "BaseValue", keeps the current value with one error line
  // (an unreadable file is kept beside itself as .bad); so does a value the item's effect
  // cannot take (WhyNotABaseValue).
  void LoadItem();
  // Why value cannot be this item's BaseValue: "" when it can. See WhyEffectUnusable.
  std::string WhyNotABaseValue(float value) const;

  // The saved form: kItemFields in order.
  engine::Json ToJson() const;

 private:
  std::string filePath;
};

// The saved fields of "<Id>_item.json", in file order; only BaseValue is read back.
using ItemField = engine::RecordField<ItemEntity, ItemEntity::ItemEntityValue>;
inline const ItemField kItemFields[] = {
    ItemField::Written<&ItemEntity::Id>("Id"),
    ItemField::Written<&ItemEntity::Type>("Type"),
    ItemField::Written<&ItemEntity::Name>("Name"),
    ItemField::Written<&ItemEntity::Description>("Description"),
    ItemField::WrittenAsAsset<&ItemEntity::Icon>("Icon"),
    ItemField::Written<&ItemEntity::Level>("Level"),
    ItemField::Written<&ItemEntity::MaxLevel>("MaxLevel"),
    ItemField::Written<&ItemEntity::Value>("Value"),
    ItemField::Saved<&ItemEntity::BaseValue, &ItemEntity::ItemEntityValue::BaseValue>("BaseValue"),
};

// A list of items in order: the catalogue (shared records) or a run's owned copies.
using ItemList = std::vector<std::shared_ptr<ItemEntity>>;
