/*
 * Checks the texts an item shows for its effect, the rounding behind them, and the item's own
 * file. Tables of cases drive the description, rounding and load tests, while a fixture supplies
 * the data folder, the log sink and an authored item. Saving writes the whole record, but Activate
 * takes only the base value back from the file. When a file gives no usable value, the item keeps
 * the one it had and one error line is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/NumberText.h"
#include "game/fixtures/model_fixture.h"

namespace {

struct DescriptionCase {
  float baseValue;
  int level;
  const char* description;
  const char* current;
  const char* next;
};

// googletest prints a failing case with this operator; without it the parameter would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) {
  return out << c.baseValue << " x " << c.level << " in \"" << c.description << '"';
}

class ItemDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ItemDescriptionTest, FillsEveryPlaceholderWithTheEffectInPercent) {
  ItemEntity item;
  item.BaseValue = GetParam().baseValue;
  item.Level = GetParam().level;
  item.Description = GetParam().description;
  EXPECT_EQ(item.GetDescription(), GetParam().current);
  // The next text is worked out for Level + 1: 0.1 at level 2 shows 20.00% now and 30.00% next,
  // and at level -1 the effect goes from -10.00% to 0.00%. The check after it makes sure that the
  // level itself stays put.
  EXPECT_EQ(item.GetNextDescription(), GetParam().next);
  EXPECT_EQ(item.Level, GetParam().level) << "describing changes nothing";
}

// The placeholder has to match exactly, with its capitals and its closing brace, or the text stays
// as it is. Where it occurs twice, both places are filled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemDescriptionTest,
    ::testing::Values(
        DescriptionCase{0.1f, 2, "箱子加宽 {EffectValue}", "箱子加宽 20.00%", "箱子加宽 30.00%"},
        DescriptionCase{0.1f, 0, "+{EffectValue}", "+0.00%", "+10.00%"},
        DescriptionCase{0.05f, 1, "{EffectValue} / {EffectValue}", "5.00% / 5.00%",
                        "10.00% / 10.00%"},
        DescriptionCase{0.1f, 2, "no placeholder", "no placeholder", "no placeholder"},
        DescriptionCase{0.1f, 2, "{effectvalue} {EffectValue", "{effectvalue} {EffectValue",
                        "{effectvalue} {EffectValue"},
        DescriptionCase{0.0333f, 1, "{EffectValue}", "3.33%", "6.66%"},
        DescriptionCase{0.12345f, 1, "{EffectValue}", "12.35%", "24.69%"},
        DescriptionCase{-0.1f, 1, "{EffectValue}", "-10.00%", "-20.00%"},
        DescriptionCase{0.1f, -1, "{EffectValue}", "-10.00%", "0.00%"}));

struct FixedCase {
  float value;
  int decimals;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const FixedCase& c) {
  return out << c.value << " to " << c.decimals << " decimals";
}

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// 0.125 and 2.5 are exact in binary and so true halves: they become 0.13 and 3, where rounding
// half to even would give 0.12 and 2. 1.005f is really about 1.004999995 and becomes 1.00, while
// 0.05f lies just above 0.05 and becomes 0.1. Large values print all digits of the stored float,
// and a negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(FixedCase{0.125f, 2, "0.13"}, FixedCase{-0.125f, 2, "-0.13"},
                      FixedCase{2.5f, 0, "3"}, FixedCase{0.375f, 2, "0.38"},
                      FixedCase{20.0000003f, 2, "20.00"}, FixedCase{1.005f, 2, "1.00"},
                      FixedCase{0.05f, 1, "0.1"}, FixedCase{1e20f, 2, "100000002004087734272.00"},
                      FixedCase{-0.0f, 2, "-0.00"},
                      FixedCase{std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
                      FixedCase{-std::numeric_limits<float>::infinity(), 2, "-Infinity"}));

class ItemFileTest : public model_test::DataFolderTest {
 protected:
  // Builds the item as it is before any file is read. Its base value of 0.05 is what the load
  // tests expect back when a file is refused, and the id 101 leads to the file name 101_item.json.
  static ItemEntity Authored(int id = 101) {
    ItemEntity item;
    item.Id = id;
    item.Type = ItemType::BasketWidthIncrease;
    item.Name = "宽箱子 Wide Box";
    item.Description = "箱子加宽 {EffectValue}";
    item.Icon = "item_widen";
    item.Level = 1;
    item.MaxLevel = 5;
    item.Value = 1;
    item.BaseValue = 0.05f;
    return item;
  }
};

TEST_F(ItemFileTest, TheFileIsNamedByIdDirectlyInTheDataFolder) {
  ItemEntity item = Authored(12);
  item.Activate();
  item.SaveItem();
  EXPECT_EQ(item.FilePath(), data.Path("12_item.json"));
  // The complete folder listing is compared, so a subfolder or a leftover temporary file would
  // fail too.
  EXPECT_EQ(data.Names(), std::vector<std::string>{"12_item.json"});
}

TEST_F(ItemFileTest, TheFileHoldsTheWholeRecordInOrderWithTheTemplateUnfilled) {
  ItemEntity item = Authored();
  item.Activate();
  item.SaveItem();
  // The whole text counts: the order of the keys, Type as a number, 1.0 for a whole float, and
  // 0.05 in its short form instead of the longer digits of the float widened to double. The
  // description keeps its placeholder, because a filled-in figure would no longer follow the
  // level.
  EXPECT_EQ(
      data.Read("101_item.json"),
      R"({"Id":101,"Type":0,"Name":"宽箱子 Wide Box","Description":"箱子加宽 {EffectValue}",)"
      R"("Icon":{"asset":"item_widen"},"Level":1,"MaxLevel":5,"Value":1.0,"BaseValue":0.05})");

  // An empty icon name is written as null and not as an empty string.
  item.Icon.clear();
  item.Type = ItemType::Exp;
  item.SaveItem();
  EXPECT_NE(data.Read("101_item.json").find(R"("Type":6,"Name")"), std::string::npos);
  EXPECT_NE(data.Read("101_item.json").find(R"("Icon":{"asset":null})"), std::string::npos);
}

TEST_F(ItemFileTest, AMissingFileKeepsTheAuthoredValueUntilABaseValueIsSet) {
  ItemEntity item = Authored();
  item.Activate();
  EXPECT_FLOAT_EQ(item.BaseValue, 0.05f);
  EXPECT_TRUE(data.Names().empty());

  // Setting the value also saves it: no SaveItem follows, and the second item still reads 0.25
  // from the file.
  item.SetBaseValue(0.25f);

  ItemEntity reloaded = Authored();
  reloaded.Activate();
  EXPECT_EQ(reloaded.BaseValue, 0.25f);
  // The first Activate found no file and the second a good one; neither is worth a log line.
  EXPECT_TRUE(sink.Lines().empty());
}

struct ItemLoadCase {
  const char* name;
  const char* file;
  float baseValue;  // after the load; the authored value is 0.05
  int errors;
};

std::ostream& operator<<(std::ostream& out, const ItemLoadCase& c) {
  return out << c.name;
}

// The parameter comes in through WithParamInterface because TestWithParam would add a second
// testing::Test base beside the fixture's.
class ItemLoadTest : public ItemFileTest, public ::testing::WithParamInterface<ItemLoadCase> {};

TEST_P(ItemLoadTest, ReadsOnlyTheBaseValue) {
  // The file must be in place before Activate, which is the call that reads it.
  data.Write("101_item.json", GetParam().file);
  ItemEntity item = Authored();
  item.Activate();

  EXPECT_EQ(item.BaseValue, GetParam().baseValue);
  EXPECT_EQ(sink.CountErrors(), GetParam().errors);
  // A fresh authored item that differs only in the loaded base value must give the same record,
  // which covers the other fields without naming them.
  ItemEntity authored = Authored();
  authored.BaseValue = item.BaseValue;
  EXPECT_EQ(engine::DumpCompact(item.ToJson()), engine::DumpCompact(authored.ToJson()))
      << "no other field is read back";
}

// Fields other than BaseValue may hold anything, even an icon of another shape, and cost no error.
// Whole numbers, exponents and negative values are accepted. The case names become part of the
// test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, ItemLoadTest,
    ::testing::Values(
        ItemLoadCase{"OldBuildWithOtherFigures",
                     R"({"Id":7,"Type":3,"Name":"old","Description":"old","Icon":{"asset":"x"},)"
                     R"("Level":9,"MaxLevel":1,"Value":3.0,"BaseValue":0.15})",
                     0.15f, 0},
        ItemLoadCase{"OnlyBaseValue", R"({"BaseValue":0.3})", 0.3f, 0},
        ItemLoadCase{"Integer", R"({"BaseValue":1})", 1.0f, 0},
        ItemLoadCase{"Exponent", R"({"BaseValue":2.5e-1})", 0.25f, 0},
        ItemLoadCase{"IconObject", R"({"Icon":{"instanceID":-1234,"fileID":5},"BaseValue":0.2})",
                     0.2f, 0},
        ItemLoadCase{"IconArray", R"({"Icon":[1,{"a":null}],"BaseValue":0.2})", 0.2f, 0},
        ItemLoadCase{"IconNull", R"({"Icon":null,"BaseValue":0.2})", 0.2f, 0},
        ItemLoadCase{"Negative", R"({"BaseValue":-0.5})", -0.5f, 0},
        // A file without the key keeps the value instead of zeroing the item's effect.
        ItemLoadCase{"NoBaseValue", R"({"Level":3})", 0.05f, 1},
        ItemLoadCase{"UnusableBaseValue", R"({"BaseValue":"high"})", 0.05f, 1},
        ItemLoadCase{"NullBaseValue", R"({"BaseValue":null})", 0.05f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A value the item's effects cannot take is refused like any bad value: the authored one
// stays, with one error line, and the file is left as it is.
TEST_F(ItemFileTest, AValueBeyondWhatTheEffectsTakeKeepsTheAuthoredOne) {
  struct Case {
    ItemType type;
    const char* file;
  };
  // Each value is valid JSON and a finite float, and only the effect at level 5 leaves its range:
  // 3e38 * 5 overflows a float, and 1e12 * 5 * 1000 does not fit an int.
  const Case cases[] = {
      {ItemType::BasketWidthIncrease, R"({"BaseValue":3e38})"},
      {ItemType::Exp, R"({"BaseValue":1e12})"},
      {ItemType::Arrow, R"({"BaseValue":1e12})"},
      {ItemType::FruitShrink, R"({"BaseValue":-3e38})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sink.Clear();
    data.Write("101_item.json", c.file);
    ItemEntity item = Authored();
    item.Type = c.type;
    // The kind and the largest merge have to be set before Activate, because the range check
    // during the load depends on them.
    item.largestMergePoints = 2000;
    item.Activate();
    EXPECT_EQ(item.BaseValue, 0.05f);
    EXPECT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.HasSubstring("kept 0.05"));
    // A file that parses is not moved aside, even if its value is refused.
    EXPECT_EQ(data.Read("101_item.json"), c.file);
  }
}

TEST_F(ItemFileTest, ABadFileKeepsTheValueAndACopyOfItselfAndTheCallerGoesOn) {
  // Three ways to be bad: cut off in the middle, valid JSON that is not an object, and empty.
  for (std::string bad : {std::string("{\"BaseValue\":0."), std::string("0.3"), std::string()}) {
    SCOPED_TRACE(bad);
    sink.Clear();
    std::filesystem::remove(
        data.Path("101_item.json.bad"));  // the next copy would take a free name
    data.Write("101_item.json", bad);
    ItemEntity item = Authored();
    item.Activate();

    EXPECT_EQ(item.BaseValue, 0.05f);
    EXPECT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.HasSubstring(data.Path("101_item.json")));
    EXPECT_EQ(data.Read("101_item.json.bad"), bad);
  }
}

}  // namespace
