#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Model/DailyRecords.h"
#include "game/Scripts/Model/FuriteEntity.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"

// The game's data assets: the fruit definitions, the item catalogue and the player record.
// Behaviours keep pointers to these records; the records outlive every scene.
struct GameData {
  std::vector<std::shared_ptr<const FuriteEntity>> fruits;  // fruits.json, authored order
  ItemList items;                                           // items.json, authored order
  ProductList products;  // products.json, display order; each links its item from items
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();  // never null
  // The item catalogue as authored, before any saved upgrade: a daily run plays with these
  // copies, which have no files.
  ItemList authoredItems;
  std::shared_ptr<DailyRecords> daily = std::make_shared<DailyRecords>();  // never null
  // A digest of the data assets read (16 hex digits): a replay names the data it ran on.
  std::string digest;

  // The first record with that id, or nullptr.
  std::shared_ptr<const FuriteEntity> FindFruit(int id) const;
  std::shared_ptr<ItemEntity> FindItem(int id) const;
  std::shared_ptr<ProductEntity> FindProduct(int id) const;
};

// Why record cannot be the record file named file of the data folder, checked as loading
// that record checks it (a product's "Level", an item's "BaseValue" and its effect, the
// player record's coins and every field it holds): "" when it can. A name of no record of data is
// refused.
std::string WhyNotARecord(const GameData& data, const std::string& file,
                          const engine::Json& record);

// Completes a purchase left half-done in the data folder (PurchaseJournal), its entries
// checked with WhyNotARecord and applied to data's records with ApplyPurchase. The records
// have been activated; no hub lives yet, so nothing is announced.
void CompleteLeftoverPurchase(GameData& data);

// Reads fruits.json, items.json, products.json and settings.json (the player record's
// authored values) from folder, activates the records against the current data folder (each
// item reads its "<Id>_item.json", each product its "<Id>_product.json", the player record its
// "settings.json" and the daily record its "daily.json"), then completes a purchase left
// half-done (CompleteLeftoverPurchase). A missing or bad asset file is one error line and
// leaves its part empty (or the record at its initial values); a bad entry is one error line
// and is left out.
GameData LoadGameData(const std::string& folder);

// A digest of the data assets of folder that a run depends on (16 hex digits).
std::string DataDigest(const std::string& folder);
