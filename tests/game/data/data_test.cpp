/*
 * Checks how LoadGameData builds fruits, items, products and settings from a folder of JSON
 * assets, and that the shipped assets fit together. The load has two layers: the assets give the
 * authored records, then saved files in the data folder overwrite fields of single items, products
 * and settings. One test reads the shipped folder; the others write small assets of their own,
 * load them and compare the records, the error count and sometimes the folder's contents. Damaged
 * input should cost error lines and the entries concerned, not the whole load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/Scripts/Const.h"
#include "game/Scripts/Model/NumberText.h"
#include "game/data/GameData.h"
#include "game/fixtures/model_fixture.h"

namespace {

// Takes a bare sprite name, without folder or extension, as the records hold it.
bool SpriteExists(const std::string& name) {
  return std::filesystem::is_regular_file(std::string(FRUITBOX_ASSET_DIR) + "/sprites/" + name +
                                          ".svg");
}

// Keeps two folders apart: assets plays the shipped files, and the inherited data folder holds the
// player's saved ones.
class GameDataTest : public model_test::DataFolderTest {
 protected:
  TempFolder assets;
};

TEST_F(GameDataTest, TheShippedDataLoadsCleanlyAndHoldsTogether) {
  GameData shipped = LoadGameData(FRUITBOX_ASSET_DIR "/data");
  // No lines of any kind, so warnings in the shipped data would fail here too.
  EXPECT_TRUE(sink.Lines().empty());

  // The merge chain: ids equal levels 1..11, growing in size and points.
  for (int level = 1; level <= 11; ++level) {
    SCOPED_TRACE(level);
    auto fruit = shipped.FindFruit(level);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->Level, level);
    EXPECT_TRUE(SpriteExists(fruit->sprite)) << fruit->sprite;
    if (level > 1) {
      // The pass before has already asserted that this fruit exists, so it is used without a
      // check.
      auto smaller = shipped.FindFruit(level - 1);
      EXPECT_GT(fruit->Point, smaller->Point);
      EXPECT_GT(fruit->scaleSize, smaller->scaleSize);
      // From about 0.55 to 3.2 in ten steps is a factor of about 1.19 a step, so 1.3 allows some
      // unevenness but no jump.
      EXPECT_LT(fruit->scaleSize / smaller->scaleSize, 1.3f) << "sizes grow smoothly";
    }
  }
  EXPECT_NEAR(shipped.FindFruit(1)->scaleSize, 0.55f, 0.05f);
  EXPECT_NEAR(shipped.FindFruit(11)->scaleSize, 3.2f, 0.1f);

  // The special fruits: no chain fruit is their merge result.
  for (int id : {Const::InvincibleFruitId, Const::ArrowId}) {
    SCOPED_TRACE(id);
    auto fruit = shipped.FindFruit(id);
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(SpriteExists(fruit->sprite)) << fruit->sprite;
    // In the chain, a fruit's level plus one is the id of the next fruit up. For a special fruit
    // that lookup has to come back empty.
    EXPECT_EQ(shipped.FindFruit(fruit->Level + 1), nullptr);
    EXPECT_GT(fruit->scaleSize, 0.5f);
    EXPECT_LT(fruit->scaleSize, 1.5f);
  }

  // The items: every kind, offerable from their authored level, with the placeholder.
  std::set<ItemType> kinds;
  for (const auto& item : shipped.items) {
    SCOPED_TRACE(item->Name);
    kinds.insert(item->Type);
    EXPECT_TRUE(SpriteExists(item->Icon)) << item->Icon;
    EXPECT_GE(item->Level, 1);
    // Strictly below, so there is at least one level left to gain.
    EXPECT_LT(item->Level, item->MaxLevel);
    EXPECT_GT(item->BaseValue, 0);
    EXPECT_NE(item->Description.find("{EffectValue}"), std::string::npos);
    // At every level a card reads in Chinese, then English, with the effect in percent.
    for (int level = item->Level; level <= item->MaxLevel; ++level) {
      // Works on a copy, so trying out levels doesn't alter the loaded item.
      ItemEntity at = *item;
      at.Level = level;
      std::string text = at.GetDescription();
      // A brace left in the text would mean the placeholder wasn't filled in.
      EXPECT_EQ(text.find('{'), std::string::npos) << text;
      // The effect is BaseValue times level: 0.05 at level 2 should read as 10 percent.
      EXPECT_NE(text.find(FormatFixed(item->BaseValue * static_cast<float>(level) * 100, 2) + "%"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find('\n'), std::string::npos) << text;
    }
    if (item->Type == ItemType::FruitShrink) {
      auto fruit = shipped.FindFruit(item->Id);
      ASSERT_NE(fruit, nullptr) << "a shrink item's id names the fruit it shrinks";
      EXPECT_LE(fruit->Level, 11);
      // The total shrink at the top level must stay below 1, the fruit's whole size: 0.05 over 10
      // levels takes off half.
      EXPECT_LT(item->BaseValue * item->MaxLevel, 1) << "never shrinks a fruit to nothing";
    }
    if (item->Type == ItemType::BasketWidthIncrease ||
        item->Type == ItemType::BasketHeightIncrease) {
      EXPECT_GT(item->Value, 0);
    }
    if (item->Type == ItemType::InvincibleFruit || item->Type == ItemType::Arrow) {
      // The limit applies to the top level: 0.02 x 10 x 1000 = 200 is the most that passes.
      EXPECT_LE(item->BaseValue * item->MaxLevel * 1000, 200) << "a fair share of the draw";
    }
  }
  // Every kind but the box shake, which does nothing and so is not offered.
  for (int kind = 0; kind <= static_cast<int>(kLastItemType); ++kind) {
    // Walks the enum by number up to kLastItemType, so a kind added before that end without a
    // shipped item fails here.
    const auto type = static_cast<ItemType>(kind);
    EXPECT_EQ(kinds.count(type), type == ItemType::BasketShake ? 0u : 1u) << "kind " << kind;
  }

  // A new player starts with some coins and special fruits to try.
  EXPECT_GT(shipped.settings->Money, 0);
  EXPECT_GT(shipped.settings->InvincibleFruit + shipped.settings->Arrow, 0);
  EXPECT_TRUE(shipped.settings->firstTime);
}

// Item 7 and product 3 have saved files, which win over the assets: 0.1 becomes 0.5 and level 1
// becomes 4. Item 8 and product 5 have none; they keep their authored or default values and still
// know the path they would save to. Settings mix both layers, with Money from the save and Arrow
// from the asset.
TEST_F(GameDataTest, TheRecordsReadTheirOwnFilesFromTheDataFolder) {
  assets.Write("fruits.json", R"({"fruits":[{"Id":1,"Level":1}]})");
  assets.Write("items.json", R"({"items":[{"Id":7,"Type":4,"BaseValue":0.1},)"
                             R"({"Id":8,"Type":6,"BaseValue":0.2}]})");
  assets.Write("settings.json", R"({"Money":100,"Arrow":2})");
  assets.Write("products.json", R"({"products":[{"Id":3,"Type":0,"itemEntity":8,"Level":1},)"
                                R"({"Id":4,"Type":1,"itemEntity":8},{"Id":5,"Type":2}]})");
  data.Write("7_item.json", R"({"BaseValue":0.5})");
  data.Write("settings.json", R"({"Money":9})");
  data.Write("3_product.json", R"({"Level":4})");

  GameData loaded = LoadGameData(assets.Path());

  EXPECT_EQ(loaded.FindItem(7)->BaseValue, 0.5f);
  EXPECT_EQ(loaded.FindItem(8)->BaseValue, 0.2f);
  EXPECT_EQ(loaded.FindItem(8)->FilePath(), data.Path("8_item.json"));
  EXPECT_EQ(loaded.settings->Money, 9);
  EXPECT_EQ(loaded.settings->Arrow, 2);
  EXPECT_EQ(loaded.settings->FilePath(), data.Path("settings.json"));
  EXPECT_EQ(loaded.FindProduct(3)->Level, 4);
  // Compares pointers: the product must hold the very record in the item list, or raising the item
  // through the product would not show there.
  EXPECT_EQ(loaded.FindProduct(3)->itemEntity, loaded.FindItem(8));  // the shared record
  EXPECT_EQ(loaded.FindProduct(5)->Level, 0);
  EXPECT_EQ(loaded.FindProduct(5)->FilePath(), data.Path("5_product.json"));
  // A record without a saved file is normal and logs nothing.
  EXPECT_TRUE(sink.Lines().empty());
}

// Contents for three asset files and what should be left after the load. A null text leaves that
// file out.
struct AssetCase {
  const char* name;
  const char* fruits;  // nullptr: no file
  const char* items;
  const char* settings;
  int fruitCount;
  int itemCount;
  int money;
  int errors;
};

std::ostream& operator<<(std::ostream& out, const AssetCase& c) {
  return out << c.name;
}

class BadAssetTest : public GameDataTest, public ::testing::WithParamInterface<AssetCase> {};

// products.json is added whenever another file is there, so a damaged file is the only source of
// errors in its case. With nothing written, the four missing files give four errors.
TEST_P(BadAssetTest, EachBadFileIsOneErrorLineAndTheRestLoads) {
  const AssetCase& c = GetParam();
  if (c.fruits) assets.Write("fruits.json", c.fruits);
  if (c.items) assets.Write("items.json", c.items);
  if (c.settings) assets.Write("settings.json", c.settings);
  const bool products = c.fruits || c.items || c.settings;
  if (products) assets.Write("products.json", R"({"products":[]})");

  GameData loaded = LoadGameData(assets.Path());

  EXPECT_EQ(static_cast<int>(loaded.fruits.size()), c.fruitCount);
  EXPECT_EQ(static_cast<int>(loaded.items.size()), c.itemCount);
  // The settings record exists even when its file is missing or unreadable, with Money at 0, so
  // callers needn't test for null.
  ASSERT_NE(loaded.settings, nullptr);
  EXPECT_EQ(loaded.settings->Money, c.money);
  EXPECT_EQ(sink.CountErrors(), c.errors);
  EXPECT_EQ(assets.Names().size(), (c.fruits != nullptr) + (c.items != nullptr) +
                                       (c.settings != nullptr) + static_cast<size_t>(products))
      << "nothing is written beside the assets";
}

constexpr const char* kFruits = R"({"fruits":[{"Id":1},{"Id":2}]})";
constexpr const char* kItems = R"({"items":[{"Id":1,"Type":0}]})";
constexpr const char* kSettings = R"({"Money":5})";

// In SettingsWithBadField only the field is refused: Money stays at 0 and one error is logged.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAssetTest,
    ::testing::Values(AssetCase{"AllMissing", nullptr, nullptr, nullptr, 0, 0, 0, 4},
                      AssetCase{"FruitsNotJson", "{\"fruits\":[", kItems, kSettings, 0, 1, 5, 1},
                      AssetCase{"FruitsWithoutList", R"({"fruit":[]})", kItems, kSettings, 0, 1, 5,
                                1},
                      AssetCase{"ItemsNotAnObject", kFruits, "[]", kSettings, 2, 0, 5, 1},
                      AssetCase{"SettingsNotJson", kFruits, kItems, "Money=5", 2, 1, 0, 1},
                      AssetCase{"SettingsWithBadField", kFruits, kItems,
                                R"({"Money":"five","Arrow":1})", 2, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Good and bad entries are mixed so that skipping one must not disturb its neighbours. Fruits come
// out as 3 then 1, in file order and not sorted by id, and the first of two equal ids wins. A
// sprite may be a plain name or an object with an asset key.
TEST_F(GameDataTest, BadEntriesAreLeftOutAndTheOthersKeepTheirOrder) {
  assets.Write("fruits.json",
               R"({"fruits":[{"Id":3,"sprite":"fruit_03"},7,{"Name":"no id"},)"
               R"({"Id":3,"Name":"again"},{"Id":1,"sprite":{"asset":"fruit_01"}}]})");
  assets.Write("items.json", R"({"items":[{"Id":5,"Type":9},{"Id":6},{"Id":4,"Type":6},)"
                             R"({"Id":2,"Type":"Exp"}]})");
  assets.Write("settings.json", "{}");
  // Kind 0 needs an item that exists, while kind 3 loads without one, so only product 4 is left.
  assets.Write("products.json", R"({"products":[{"Id":1,"Type":5},{"Id":2,"Type":0},)"
                                R"({"Id":3,"Type":0,"itemEntity":99},{"Id":4,"Type":3}]})");

  GameData loaded = LoadGameData(assets.Path());

  ASSERT_EQ(loaded.fruits.size(), 2u);
  EXPECT_EQ(loaded.fruits[0]->Id, 3);
  EXPECT_EQ(loaded.fruits[0]->sprite, "fruit_03");
  EXPECT_EQ(loaded.fruits[1]->Id, 1);
  EXPECT_EQ(loaded.fruits[1]->sprite, "fruit_01");
  ASSERT_EQ(loaded.items.size(), 1u);
  EXPECT_EQ(loaded.items[0]->Type, ItemType::Exp);
  ASSERT_EQ(loaded.products.size(), 1u);
  EXPECT_EQ(loaded.products[0]->Id, 4);
  // fruits: 7, no id, the second 3; items: kind 9, no kind, kind "Exp" (and its field line);
  // products: kind 5, a kind 0 without its item, a kind 0 with an unknown item.
  EXPECT_EQ(sink.CountErrors(), 10);
  EXPECT_TRUE(sink.HasSubstring("Skipped entry 2 of " + assets.Path("fruits.json")));
}

}  // namespace
