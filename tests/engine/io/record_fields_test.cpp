// A record's field list: the forms it writes, in list order, and the reading rule (a missing
// key is no error, a present key that does not read is), into a smaller read-back shape too.
#include "engine/io/record_fields.h"

#include <gtest/gtest.h>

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
  };
  const Case cases[] = {
      {R"({"count":7,"kind":0})", true, 7, ""},
      {R"({"kind":0})", true, -1, "count"},     // missing: no error, the value stays
      {R"({"count":"seven"})", false, -1, ""},  // present but unreadable
      {R"([1,2])", true, -1, "count"},          // not an object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Json file = engine::Json::parse(c.file);
    Sample::Back back{-1};
    EXPECT_EQ(engine::ReadFields(file, back, kFields), c.usable);
    EXPECT_EQ(back.count, c.count);
    EXPECT_EQ(engine::MissingField(file, kFields), c.missing);
  }
}

}  // namespace
