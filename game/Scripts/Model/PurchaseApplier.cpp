/*
 * Works in two passes: the first matches each entry to a live record by file name, the second
 * applies the matches in a fixed order, whatever the order of the entries. The outcome of each
 * write is kept by file name, and the names whose latest write failed are returned.
 */
#include "game/Scripts/Model/PurchaseApplier.h"

#include <map>

namespace {

// Returns the first match or nullptr, skipping null records. The pointer is borrowed from the
// list, which keeps ownership.
template <typename Record>
Record* Named(const std::vector<std::shared_ptr<Record>>& records, const std::string& file,
              std::string (*fileName)(int)) {
  for (const auto& record : records) {
    if (record && fileName(record->Id) == file) return record.get();
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> ApplyPurchase(const std::vector<PurchaseJournal::Entry>& entries,
                                       const PurchaseRecords& records) {
  const engine::Json* coins = nullptr;
  const engine::Json* level = nullptr;
  const engine::Json* value = nullptr;
  ProductEntity* product = nullptr;
  ItemEntity* item = nullptr;
  for (const PurchaseJournal::Entry& entry : entries) {
    if (entry.file == Settings::kFileName) {
      coins = &entry.record;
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
  auto wrote = [&saved](const std::string& file, bool ok) {
    saved[file] = ok;
    PurchaseJournal::Step();
  };
  Settings& settings = records.settings;
  if (coins) {
    // Starts from the current balance, so that a field that is not read leaves it unchanged.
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
  // Compared after the coins were set, so a purchase that changes nothing else skips this second
  // write. With Money 500 to 400 and Arrow 2 to 3, SetMoney saves 400 with Arrow still 2, and
  // Become then saves Arrow 3.
  if (coins && settings.ToJson() != *coins) wrote(Settings::kFileName, settings.Become(*coins));

  std::vector<std::string> unsaved;
  for (const auto& [file, ok] : saved) {
    if (!ok) unsaved.push_back(file);
  }
  return unsaved;
}
