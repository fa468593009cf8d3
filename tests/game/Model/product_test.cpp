/*
 * Checks what a shop product costs, says and stores as its level rises. Tests on the fixture first
 * point the data folder at a temporary one, so that Activate reads the level from 3_product.json
 * there and AddLevel and Purchase write it back, while a memory sink gathers the log. The price
 * and description tests need no file and build bare products from table rows. The last test also
 * reads a settings record and switches the shared language, which it puts back at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/ProductNextLevel.h"
#include "game/Scripts/Model/ProductPrice.h"
#include "support/temp_folder.h"

namespace {

using Type = ProductEntity::ProductType;

class ProductTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::SetDataFolder(data.Path())); }

  // At level 2 the current price is 100 + 50 x 2 = 200. The Chinese text also shows that names
  // reach the file unescaped.
  static ProductEntity Authored(Type type = Type::Normal) {
    ProductEntity product;
    product.Type = type;
    product.ItemBaseValue = 0.05f;
    product.Id = 3;
    product.Name = "加宽 Wider Box";
    product.Description = "每级 {BasePriceIncrement}";
    product.Icon = "product_widen";
    product.Level = 2;
    product.MaxLevel = 5;
    product.BasePriceIncrement = 50;
    product.Price = 100;
    return product;
  }

  engine::MemorySink sink;
  TempFolder data;
};

TEST_F(ProductTest, AddLevelRaisesThePriceAndWritesTheWholeRecordInOrder) {
  ProductEntity product = Authored();
  product.Activate();  // no file yet: the authored level stays
  EXPECT_EQ(product.CurrentPrice(), 200);
  EXPECT_EQ(data.Names(), std::vector<std::string>{});
  product.AddLevel();
  EXPECT_EQ(product.CurrentPrice(), 250);
  EXPECT_EQ(data.Read("3_product.json"),
            R"({"Type":0,"itemEntity":{"asset":null},"ItemBaseValue":0.05,"Id":3,)"
            R"("Name":"加宽 Wider Box","Description":"每级 {BasePriceIncrement}",)"
            R"("Icon":{"asset":"product_widen"},"Level":3,"MaxLevel":5,)"
            R"("BasePriceIncrement":50,"Price":100})");
}

TEST_F(ProductTest, OnlyTheLevelIsReadBack) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    int level;         // after the load; authored 2
  };
  // A missing file and a missing key differ: the first leaves the authored 2, the second gives 0.
  // Loading does not hold the level to MaxLevel or to zero.
  const Case cases[] = {
      {"no file keeps the authored level", nullptr, 2},
      {"an older build's prices change only the level",
       R"({"Level":4,"Price":1,"BasePriceIncrement":0,"MaxLevel":9,"Name":"old"})", 4},
      {"a file without the key reads as 0", R"({"Price":7})", 0},
      {"a huge level is kept as read", R"({"Level":2147483647})", INT_MAX},
      {"a negative level is kept as read", R"({"Level":-3})", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the file of the case before, so that a nullptr row really starts without one;
    // removing a file that is not there is no failure.
    std::filesystem::remove(data.Path("3_product.json"));
    if (c.file) data.Write("3_product.json", c.file);
    ProductEntity product = Authored();
    product.Activate();
    EXPECT_EQ(product.Level, c.level);
    EXPECT_EQ(product.Price, 100);
    EXPECT_EQ(product.MaxLevel, 5);
    EXPECT_EQ(product.Name, "加宽 Wider Box");
  }
  EXPECT_EQ(sink.CountErrors(), 0);
}

// Broken text is not treated like a missing key: the level stays 2 instead of dropping to 0, the
// log names the file, and its bytes survive unchanged under the .bad name.
TEST_F(ProductTest, AFileThatCannotBeParsedIsKeptAsideAndTheLevelStays) {
  data.Write("3_product.json", "{\"Level\":");
  ProductEntity product = Authored();
  product.Activate();
  EXPECT_EQ(product.Level, 2);
  EXPECT_TRUE(sink.HasSubstring(data.Path("3_product.json")));
  EXPECT_EQ(data.Read("3_product.json.bad"), "{\"Level\":");
}

TEST(ProductPriceTest, ThePriceIsWorkedOutIn64BitsAndClamped) {
  struct Case {
    int price, increment, level, expected;
  };
  // 100 + 50 x 2147483647 is 107374182450, which is cut to INT_MAX. The row with INT_MAX
  // throughout comes to about 4.6e18, still within 64 bits. 100 + 50 x -3 is -50 and becomes 0.
  const Case cases[] = {
      {100, 50, 2, 200},
      {150, 0, 0, 150},
      {100, 50, INT_MAX, INT_MAX},  // would overflow 32 bits
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {100, 50, -3, 0},  // a negative level never pays the buyer
      {100, 50, INT_MIN, 0},
      {-5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " + " + std::to_string(c.increment) + " x " +
                 std::to_string(c.level));
    EXPECT_EQ(ClampedPrice(c.price, c.increment, c.level), c.expected);
    ProductEntity product;
    product.Price = c.price;
    product.BasePriceIncrement = c.increment;
    product.Level = c.level;
    EXPECT_EQ(product.CurrentPrice(), c.expected);
  }
}

TEST(ProductDescriptionTest, TheFigureIsTheEffectBoughtSoFar) {
  struct Case {
    Type type;
    float value;
    int level;
    const char* description;
    const char* next;
  };
  // A Normal product shows value x level as a percentage, 0.05 x 2 = 10.0%, while the other kinds
  // here show the plain product, 1 x 3 = 3. The placeholder stands twice in the text because both
  // occurrences have to be replaced.
  const Case cases[] = {
      {Type::Normal, 0.05f, 2, "+10.0% / +10.0%", "+0.10% / +0.10%"},
      {Type::Normal, 0.05f, 0, "+0.0% / +0.0%", "+0.00% / +0.00%"},
      {Type::ArrowCount, 1, 3, "+3 / +3", "+3.00% / +3.00%"},
      {Type::InvincibleFruit, 0.5f, 1, "+0.5 / +0.5", "+0.50% / +0.50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ProductEntity product;
    product.Type = c.type;
    product.ItemBaseValue = c.value;
    product.Level = c.level;
    product.Description = "+{BasePriceIncrement} / +{BasePriceIncrement}";
    EXPECT_EQ(product.GetDescription(), c.description);
    EXPECT_EQ(product.GetNextDescription(), c.next);
  }
  ProductEntity plain;
  plain.Description = "库存多一支";
  EXPECT_EQ(plain.GetDescription(), "库存多一支");
}

// Level 2 is below the maximum of 3, so one purchase goes through and is saved; the second returns
// false and leaves the level alone.
TEST_F(ProductTest, TheRecordsOwnPurchaseStopsAtTheMaximum) {
  ProductEntity product = Authored();
  product.MaxLevel = 3;
  product.Activate();
  EXPECT_TRUE(product.Purchase());
  EXPECT_EQ(product.Level, 3);
  EXPECT_EQ(product.Price, 250);  // 100 + 50 x 3
  EXPECT_TRUE(sink.HasSubstring("Purchased item 3. New level: 3, New price: 250"));
  EXPECT_NE(data.Read("3_product.json").find(R"("Level":3)"), std::string::npos);
  EXPECT_FALSE(product.Purchase());
  EXPECT_EQ(product.Level, 3);
  EXPECT_TRUE(sink.HasSubstring("Cannot purchase. Maximum level reached."));
}

}  // namespace

namespace {

// The shop row's line for the next purchase: what it gives, before and after, by kind.
TEST(ProductNextLevelTest, TellsWhatTheNextPurchaseGives) {
  auto item = std::make_shared<ItemEntity>();
  item->BaseValue = 0.03f;
  Settings record;
  record.ArrowCount = 1;
  record.InvincibleFruitCount = 2;
  record.Arrow = 4;
  record.InvincibleFruit = 0;
  struct Case {
    Language language;
    Type type;
    int level, maxLevel;
    const char* says;
  };
  // Normal adds the product's step to the item's base value, 0.03 + 0.002 = 3.2%; the count kinds
  // take their figure from the settings record, not from the product's level. Arrow and
  // InvincibleFruit are stock, so level 0 with maximum 0 does not count as maxed out.
  const Case cases[] = {
      {Language::Chinese, Type::Normal, 0, 5, "下一级：每级 3.0% → 3.2%"},
      {Language::English, Type::Normal, 0, 5, "Next: 3.0% → 3.2% a level"},
      {Language::Chinese, Type::Normal, 5, 5, "已满级"},
      {Language::English, Type::Normal, 5, 5, "Maxed out"},
      {Language::Chinese, Type::ArrowCount, 0, 3, "下一级：每局 1 → 2"},
      {Language::English, Type::ArrowCount, 0, 3, "Next: 1 → 2 a run"},
      {Language::Chinese, Type::InvincibleFruitCount, 1, 3, "下一级：每局 2 → 3"},
      {Language::Chinese, Type::InvincibleFruitCount, 3, 3, "已满级"},
      {Language::Chinese, Type::Arrow, 0, 0, "买一个：库存 4 → 5"},
      {Language::English, Type::Arrow, 0, 0, "Buy one: 4 → 5 in stock"},
      {Language::Chinese, Type::InvincibleFruit, 0, 0, "买一个：库存 0 → 1"},
  };
  // The texts are shared, so the language is kept here and restored below; a failing EXPECT,
  // unlike ASSERT, does not leave the function before that.
  GameTexts& texts = GameTexts::Shared();
  const Language shown = texts.Current();
  for (const Case& c : cases) {
    texts.SetCurrent(c.language);
    ProductEntity product;
    product.Type = c.type;
    product.ItemBaseValue = c.type == Type::Normal ? 0.002f : 1;
    product.itemEntity = c.type == Type::Normal ? item : nullptr;
    product.Level = c.level;
    product.MaxLevel = c.maxLevel;
    std::string says = ProductNextLevel(product, record);
    EXPECT_EQ(says, c.says);
  }
  texts.SetCurrent(shown);
}

}  // namespace
