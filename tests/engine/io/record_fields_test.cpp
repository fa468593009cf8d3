// A record's field list: the forms it writes, in list order, and the reading rule (a missing
// key is no error, a present key that does not read is), into a smaller read-back shape too.
#include "engine/io/record_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

enum class Kind : int { First = 0, Second = 2 };

struct Sample {
  struct Back {
    int count = 0;
  };
  int count = 3;
  float share = 0.1f;
  bool on = true;
  std::string name = "n";
  std::string icon = "pic";
  Kind kind = Kind::Second;
};

using Field = engine::RecordField<Sample, Sample::Back>;
const Field kFields[] = {
    Field::Written<&Sample::kind>("kind"),
    Field::Saved<&Sample::count, &Sample::Back::count>("count"),
    Field::Written<&Sample::share>("share"),
    Field::Written<&Sample::on>("on"),
    Field::Written<&Sample::name>("name"),
    Field::WrittenAsAsset<&Sample::icon>("icon"),
};

TEST(RecordFieldsTest, WritesEveryFieldInListOrderInItsForm) {
  EXPECT_EQ(engine::DumpCompact(engine::WriteFields(Sample{}, kFields)),
            R"({"kind":2,"count":3,"share":0.1,"on":true,"name":"n","icon":{"asset":"pic"}})");
}

TEST(RecordFieldsTest, ReadsBackOnlyTheSavedFields) {
  struct Case {
    const char* file;
    bool usable;
    int count;
    const char* missing;
    const char* whyNotWhole;
  };
  const Case cases[] = {
      {R"({"count":7,"kind":0})", true, 7, "", ""},
      // missing: no error, the value stays
      {R"({"kind":0})", true, -1, "count", R"(it has no "count")"},
      // present but unreadable
      {R"({"count":"seven"})", false, -1, "", R"(its "count" is not a 32-bit integer)"},
      {R"([1,2])", true, -1, "count", R"(it has no "count")"},  // not an object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Json file = engine::Json::parse(c.file);
    Sample::Back back{-1};
    EXPECT_EQ(engine::ReadFields(file, back, kFields), c.usable);
    EXPECT_EQ(back.count, c.count);
    EXPECT_EQ(engine::MissingField(file, kFields), c.missing);
    Sample::Back whole{-1};
    EXPECT_EQ(engine::WhyNotReadBack(file, whole, kFields), c.whyNotWhole);
  }
}

// A nested value (a whole record, a digest or null) is written and read back as it is; a key
// that is absent leaves it empty, which a present null does not.
TEST(RecordFieldsTest, KeepsANestedValueAsItIs) {
  struct Entry {
    std::optional<engine::Json> value;
  };
  using EntryField = engine::RecordField<Entry>;
  const EntryField fields[] = {EntryField::Saved<&Entry::value>("value")};
  EXPECT_EQ(engine::DumpCompact(engine::WriteFields(Entry{}, fields)), R"({"value":null})");
  EXPECT_EQ(
      engine::DumpCompact(engine::WriteFields(Entry{engine::Json::parse(R"({"a":[1]})")}, fields)),
      R"({"value":{"a":[1]}})");
  Entry null;
  EXPECT_TRUE(engine::ReadFields(engine::Json::parse(R"({"value":null})"), null, fields));
  ASSERT_TRUE(null.value.has_value());
  EXPECT_TRUE(null.value->is_null());
  Entry absent;
  EXPECT_TRUE(engine::ReadFields(engine::Json::parse("{}"), absent, fields));
  EXPECT_FALSE(absent.value.has_value());
}

}  // namespace
