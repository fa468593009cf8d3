/*
 * Reads the catalogue assets into shared records, lays the player's saved values over them and
 * finishes an interrupted purchase. The fruit, item and product loaders share one loop that
 * reports a bad entry and passes over it, so one mistake costs one record and not the whole list.
 * LoadGameData fixes the order of the steps, several of which depend on what an earlier one left
 * in the records. The digest is taken from the raw bytes of the same assets, so saved progress
 * does not enter into it.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/io/checksum.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_fields.h"
#include "game/Scripts/Model/PurchaseApplier.h"
#include "game/Scripts/Model/PurchaseJournal.h"

namespace {

// Each way to fail writes one error line here and gives nullopt, so callers just stop without
// reporting again. A returned asset is certain to be a JSON object, which the key lookups that
// follow rely on.
std::optional<engine::Json> ReadDataAsset(const std::string& path) {
  std::string why;
  std::optional<std::string> text = engine::ReadAsset(path, &why);
  if (!text) {
    engine::Log::Error("Cannot load data asset " + path + ": " + why);
    return std::nullopt;
  }
  std::optional<engine::Json> asset = engine::ParseJson(*text, &why);
  if (!asset) {
    engine::Log::Error("Cannot load data asset " + path + ": not valid JSON (" + why + ")");
    return std::nullopt;
  }
  if (!asset->is_object()) {
    engine::Log::Error("Cannot load data asset " + path + ": not a JSON object");
    return std::nullopt;
  }
  return asset;
}

// The entries of the asset's list under key; an error line when there is none.
const engine::Json* AssetList(const engine::Json& asset, const char* key, const std::string& path) {
  auto it = asset.find(key);
  if (it == asset.end() || !it->is_array()) {
    engine::Log::Error("Cannot load data asset " + path + ": no \"" + key + "\" list");
    return nullptr;
  }
  // Points into asset, so it is good only while the caller keeps that asset alive, as ForEachEntry
  // does for its whole loop.
  return &*it;
}

// A sprite reference, written as its name or in the {"asset":"name"} form.
void ReadSpriteName(const engine::Json& entry, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it != entry.end() && it->is_object()) {
    engine::ReadField(*it, "asset", out);
  } else {
    engine::ReadField(entry, key, out);
  }
}

// The shared tables' texts of key; empty in a language whose table lacks it (the record then
// shows its authored text).
LocalText TextsOf(const std::string& key) {
  const GameTexts& texts = GameTexts::Shared();
  LocalText out;
  for (int i = 0; i < kLanguageCount; ++i) {
    auto language = static_cast<Language>(i);
    if (texts.Has(language, key)) out.text[static_cast<size_t>(i)] = texts.Get(language, key);
  }
  return out;
}

void Skip(const std::string& path, size_t index, const std::string& why) {
  // index counts from 0 and the message from 1: index 0 is reported as entry 1.
  engine::Log::Error("Skipped entry " + std::to_string(index + 1) + " of " + path + ": " + why);
}

// The entry's Id, or nullopt (with the line saying why) when it cannot be used.
std::optional<int> EntryId(const engine::Json& entry, const std::string& path, size_t index,
                           std::set<int>& seen) {
  int id = 0;
  if (!entry.is_object()) {
    Skip(path, index, "not a JSON object");
    return std::nullopt;
  }
  if (!engine::ReadField(entry, "Id", id)) {
    Skip(path, index, "no usable \"Id\"");
    return std::nullopt;
  }
  // The first entry with an Id wins. The Id is taken here, before the loader looks at the rest of
  // the entry, so it stays taken even if that entry is then skipped for its kind.
  if (!seen.insert(id).second) {
    Skip(path, index, "a second entry with Id " + std::to_string(id));
    return std::nullopt;
  }
  return id;
}

// Calls read(entry, id, index) for every usable entry of the asset's list under key, in
// order; a missing or bad asset, or a bad entry, is one error line and is passed over.
template <class Read>
void ForEachEntry(const std::string& path, const char* key, Read read) {
  std::optional<engine::Json> asset = ReadDataAsset(path);
  if (!asset) return;
  const engine::Json* list = AssetList(*asset, key, path);
  if (!list) return;
  std::set<int> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& entry = (*list)[i];
    if (std::optional<int> id = EntryId(entry, path, i, seen)) read(entry, *id, i);
  }
}

void LoadFruits(const std::string& path, GameData& data) {
  ForEachEntry(path, "fruits", [&](const engine::Json& entry, int id, size_t) {
    auto fruit = std::make_shared<FuriteEntity>();
    fruit->Id = id;
    engine::ReadField(entry, "Name", fruit->Name);
    engine::ReadField(entry, "Point", fruit->Point);
    engine::ReadField(entry, "Level", fruit->Level);
    engine::ReadField(entry, "scaleSize", fruit->scaleSize);
    ReadSpriteName(entry, "sprite", fruit->sprite);
    // The fruit is filled before this point because the list holds it as const; nothing can be set
    // through data.fruits afterwards.
    data.fruits.push_back(std::move(fruit));
  });
}

void LoadItems(const std::string& path, GameData& data) {
  ForEachEntry(path, "items", [&](const engine::Json& entry, int id, size_t index) {
    int type = 0;
    // The result of the read is tested as well as the number: type starts at 0, a valid kind, so a
    // missing "Type" would otherwise load as kind 0. The range is checked on the int, before the
    // cast to ItemType.
    if (!engine::ReadField(entry, "Type", type) || type < 0 ||
        type > static_cast<int>(kLastItemType)) {
      Skip(path, index,
           "no item kind 0 to " + std::to_string(static_cast<int>(kLastItemType)) + " in \"Type\"");
      return;
    }
    auto item = std::make_shared<ItemEntity>();
    item->Id = id;
    item->Type = static_cast<ItemType>(type);
    engine::ReadAuthoredFields(entry, *item, kItemFields);
    // The item with Id 7 takes its texts from "item.7.name" and "item.7.description", so changing
    // an Id in the asset also means renaming its keys in the text tables.
    const std::string key = "item." + std::to_string(id);
    item->DisplayName = TextsOf(key + ".name");
    item->DisplayDescription = TextsOf(key + ".description");
    data.items.push_back(std::move(item));
  });
}

void LoadProducts(const std::string& path, GameData& data) {
  ForEachEntry(path, "products", [&](const engine::Json& entry, int id, size_t index) {
    int type = 0;
    if (!engine::ReadField(entry, "Type", type) ||
        !ProductEntity::IsKnown(static_cast<ProductEntity::ProductType>(type))) {
      Skip(path, index,
           "no product kind 0 to " + std::to_string(static_cast<int>(ProductEntity::kLastType)) +
               " in \"Type\"");
      return;
    }
    auto product = std::make_shared<ProductEntity>();
    product->Id = id;
    product->Type = static_cast<ProductEntity::ProductType>(type);
    int item = 0;
    // Looks only among the items already loaded. An Id that matches none leaves the link null,
    // which the next check refuses for the Normal kind and lets pass for the others.
    if (engine::ReadField(entry, "itemEntity", item)) product->itemEntity = data.FindItem(item);
    if (product->Type == ProductEntity::ProductType::Normal && !product->itemEntity) {
      Skip(path, index, "a product of kind 0 needs the Id of an item in \"itemEntity\"");
      return;
    }
    engine::ReadAuthoredFields(entry, *product, kProductFields);
    const std::string key = "product." + std::to_string(id);
    product->DisplayName = TextsOf(key + ".name");
    product->DisplayDescription = TextsOf(key + ".description");
    data.products.push_back(std::move(product));
  });
}

void LoadAuthoredSettings(const std::string& path, Settings& settings) {
  std::optional<engine::Json> asset = ReadDataAsset(path);
  if (asset) settings.ReadFields(*asset);
}

}  // namespace

std::shared_ptr<const FuriteEntity> GameData::FindFruit(int id) const {
  for (const auto& fruit : fruits) {
    if (fruit->Id == id) return fruit;
  }
  return nullptr;
}

// Gives the catalogue's own record, not a copy, so a product linked through here sees the saved
// values that the item takes on when it is activated later.
std::shared_ptr<ItemEntity> GameData::FindItem(int id) const {
  for (const auto& item : items) {
    if (item->Id == id) return item;
  }
  return nullptr;
}

std::shared_ptr<ProductEntity> GameData::FindProduct(int id) const {
  for (const auto& product : products) {
    if (product->Id == id) return product;
  }
  return nullptr;
}

std::string DataDigest(const std::string& folder) {
  uint64_t digest = engine::kFnvOffset;
  for (const char* name : {"fruits.json", "items.json", "products.json", "settings.json"}) {
    std::optional<std::string> bytes = engine::ReadWholeFile(engine::PathJoin(folder, name));
    // Each hash starts from the digest so far, and the name goes in ahead of the bytes. The result
    // therefore depends on the order of the list and on which file holds which content; reordering
    // the names changes the digest of unchanged data.
    digest = engine::Fnv1a64(name, digest);
    digest = engine::Fnv1a64(bytes ? *bytes : std::string_view("\0missing"), digest);
  }
  return engine::HexDigits(digest);
}

// The file name alone decides which check applies: the player record first, then the products,
// then the items. Only the first match is tried, and its answer is final.
std::string WhyNotARecord(const GameData& data, const std::string& file,
                          const engine::Json& record) {
  if (file == Settings::kFileName) return Settings::WhyNotAPurchaseRecord(record);
  for (const auto& product : data.products) {
    if (file != ProductEntity::FileName(product->Id)) continue;
    // A scratch value takes what is read, so checking a record changes nothing in the product
    // itself.
    ProductEntity::ProductEntityLevel level;
    return engine::WhyNotReadBack(record, level, kProductFields);
  }
  for (const auto& item : data.items) {
    if (file != ItemEntity::FileName(item->Id)) continue;
    ItemEntity::ItemEntityValue value;
    if (std::string why = engine::WhyNotReadBack(record, value, kItemFields); !why.empty())
      return why;
    // Fields that read back well are not enough: the item also judges whether it can use the
    // number. Its answer has no subject, so the field's name is put in front of it below.
    std::string why = item->WhyNotABaseValue(value.BaseValue);
    return why.empty() ? "" : "its \"BaseValue\" " + why;
  }
  return "no record of the game has that name";
}

void CompleteLeftoverPurchase(GameData& data) {
  // The first callback judges a single entry by its file name; the second receives the entries
  // together and applies them to the live records.
  PurchaseJournal::CompleteLeftover(
      [&data](const std::string& file, const engine::Json& record) {
        return WhyNotARecord(data, file, record);
      },
      [&data](const std::vector<PurchaseJournal::Entry>& entries) {
        return ApplyPurchase(entries, {*data.settings, data.products, data.items});
      });
}

GameData LoadGameData(const std::string& folder) {
  GameData data;
  LoadFruits(engine::PathJoin(folder, "fruits.json"), data);
  LoadItems(engine::PathJoin(folder, "items.json"), data);
  // Has to follow LoadItems, because products look up their items by Id while they are read; the
  // other way round, every Normal product would be skipped.
  LoadProducts(engine::PathJoin(folder, "products.json"), data);
  LoadAuthoredSettings(engine::PathJoin(folder, "settings.json"), *data.settings);
  // Every item is given the highest Point of any fruit: with fruits worth 1, 3 and 66, each item
  // gets 66. It stays 0 when no fruit was loaded. This comes before the copies below so that they
  // are made from items that already have it.
  int largestPoints = 0;
  for (const auto& fruit : data.fruits)
    largestPoints = std::max(largestPoints, fruit->Point);
  for (const auto& item : data.items)
    item->largestMergePoints = largestPoints;
  data.digest = DataDigest(folder);
  // Copied before activation, which reads the saved upgrades into the originals. They are separate
  // objects, so later purchases do not reach them either.
  for (const auto& item : data.items)
    data.authoredItems.push_back(std::make_shared<ItemEntity>(*item));
  for (const auto& item : data.items)
    item->Activate();
  for (const auto& product : data.products)
    product->Activate();
  data.settings->Activate();
  data.daily->Activate();
  // Comes last because it changes the live records, which must already hold their saved values.
  CompleteLeftoverPurchase(data);
  return data;
}
