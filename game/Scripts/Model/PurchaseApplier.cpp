/*
 * Plans and carries out a purchase as writes to the player, product and item records. PlanPurchase
 * notes the half-done player record that ApplyPurchase will leave on disk between its two saves.
 * Both take the end state from Target, so the plan and the writes have to change together.
 * ApplyPurchase first matches the entries to records, then writes in a fixed order, whatever order
 * the entries came in.
 */
#include "game/Scripts/Model/PurchaseApplier.h"

#include <map>
#include <optional>

namespace {

// Compares by generated file name, skips null records and returns the first match, or null. The
// pointer is borrowed: the list keeps the ownership.
template <typename Record>
Record* Named(const std::vector<std::shared_ptr<Record>>& records, const std::string& file,
              std::string (*fileName)(int)) {
  for (const auto& record : records) {
    if (record && fileName(record->Id) == file) return record.get();
  }
  return nullptr;
}

// The player record as the purchase's settings entry leaves it: the record now, with every key
// the entry holds taken from it.
engine::Json Target(const Settings& settings, const engine::Json& entry) {
  engine::Json whole = settings.ToJson();
  for (const auto& field : kSettingsFields) {
    const std::string key(field.key);
    if (entry.is_object() && entry.contains(key)) whole[key] = entry[key];
  }
  return whole;
}

// What SetMoney writes on the way to target.
engine::Json CoinsOnly(const Settings& settings, const engine::Json& target) {
  int money = settings.Money;
  engine::ReadField(target, "Money", money);
  engine::Json coins = settings.ToJson();
  coins["Money"] = money;
  return coins;
}

}  // namespace

void PlanPurchase(std::vector<PurchaseJournal::Entry>& entries, const Settings& settings) {
  for (PurchaseJournal::Entry& entry : entries) {
    if (entry.file != Settings::kFileName) continue;
    const engine::Json target = Target(settings, entry.record);
    engine::Json partway = CoinsOnly(settings, target);
    entry.during.clear();
    // A purchase that goes from 500 to 300 coins and from stock 2 to 3 passes through 300 coins
    // with stock 2; one that changes only coins has no state in between.
    if (partway != target) entry.during.push_back(std::move(partway));
  }
}

std::vector<std::string> ApplyPurchase(const std::vector<PurchaseJournal::Entry>& entries,
                                       const PurchaseRecords& records) {
  std::optional<engine::Json> coins;
  const engine::Json* level = nullptr;
  const engine::Json* value = nullptr;
  ProductEntity* product = nullptr;
  ItemEntity* item = nullptr;
  for (const PurchaseJournal::Entry& entry : entries) {
    if (entry.file == Settings::kFileName) {
      coins = Target(records.settings, entry.record);
    } else if (ProductEntity* named =
                   Named(records.products, entry.file, ProductEntity::FileName)) {
      product = named;
      level = &entry.record;
    } else if (ItemEntity* named = Named(records.items, entry.file, ItemEntity::FileName)) {
      item = named;
      value = &entry.record;
    }
  }

  // Whether each record's last write reached the disk: a later write holds the whole record,
  // so it makes up for an earlier one that failed.
  std::map<std::string, bool> saved;
  // The setter runs while the arguments are evaluated, so its write has been tried before Step is
  // called.
  auto wrote = [&saved](const std::string& file, bool ok) {
    saved[file] = ok;
    PurchaseJournal::Step();
  };
  Settings& settings = records.settings;
  if (coins) {
    int money = settings.Money;
    engine::ReadField(*coins, "Money", money);
    wrote(Settings::kFileName, settings.SetMoney(money));
  }
  if (product) {
    int to = product->Level;
    engine::ReadField(*level, "Level", to);
    wrote(ProductEntity::FileName(product->Id), product->SetLevel(to));
  }
  if (item) {
    float to = item->BaseValue;
    engine::ReadField(*value, "BaseValue", to);
    wrote(ItemEntity::FileName(item->Id), item->SetBaseValue(to));
  }
  // Skipped when the record already equals its target, as after a change of coins only; the result
  // of SetMoney's save then stands.
  if (coins && settings.ToJson() != *coins) wrote(Settings::kFileName, settings.Become(*coins));

  std::vector<std::string> unsaved;
  for (const auto& [file, ok] : saved) {
    if (!ok) unsaved.push_back(file);
  }
  return unsaved;
}
