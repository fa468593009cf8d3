#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

uint32_t Bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

TEST(JsonTest, FloatsAreWrittenShortAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;  // nullptr: any text, as long as it reads back
  };
  const Case cases[] = {
      {0.09f, "0.09"},
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {-0.0f, "-0.0"},
      {3.0f, "3.0"},
      {-1234567.0f, "-1234567.0"},
      // Its shortest text read as a double, then rounded to a float, lands one step off.
      {7.038531e-26f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "7.038531e-26");
    Json record = Json::object();
    record["value"] = JsonFloat(c.value);
    std::string text = DumpCompact(record);
    if (c.text) {
      EXPECT_EQ(text, std::string("{\"value\":") + c.text + "}");
    }

    float read = 12345.0f;
    ASSERT_TRUE(ReadField(Json::parse(text), "value", read));
    EXPECT_EQ(Bits(read), Bits(c.value)) << text;
  }
}

TEST(JsonTest, NonFiniteFloatsAreWrittenAsNull) {
  EXPECT_EQ(DumpCompact(JsonFloat(std::numeric_limits<float>::infinity())), "null");
  EXPECT_EQ(DumpCompact(JsonFloat(std::numeric_limits<float>::quiet_NaN())), "null");
}

TEST(JsonTest, RecordIsOneCompactLineInDeclarationOrder) {
  Json record = Json::object();
  record["volume"] = JsonFloat(0.5f);
  record["Money"] = -3;
  record["isMuted"] = false;
  record["name"] = "西瓜 melon";
  record["sprite"] = JsonAssetRef("melon");
  record["clip"] = JsonAssetRef("");
  EXPECT_EQ(DumpCompact(record),
            "{\"volume\":0.5,\"Money\":-3,\"isMuted\":false,\"name\":\"西瓜 melon\","
            "\"sprite\":{\"asset\":\"melon\"},\"clip\":{\"asset\":null}}");
}

TEST(JsonTest, BrokenUtf8IsReplacedNotThrown) {
  EXPECT_EQ(DumpCompact(Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST(ReadFieldTest, ReadsEveryUsableForm) {
  struct IntCase {
    const char* json;
    int value;
  };
  const IntCase ints[] = {
      {"1", 1},
      {"1.0", 1},
      {"1e0", 1},
      {"-7", -7},
      {"-0.0", 0},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"-2.147483648e9", std::numeric_limits<int>::min()},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.json);
    int out = 99;
    EXPECT_TRUE(ReadField(Json::parse(std::string("{\"k\":") + c.json + "}"), "k", out));
    EXPECT_EQ(out, c.value);
  }

  struct FloatCase {
    const char* json;
    float value;
  };
  const FloatCase floats[] = {
      {"1", 1.0f},
      {"-2", -2.0f},
      {"0.1", 0.1f},
      {"1e-1", 0.1f},
      {"0.10000000149011612", 0.1f},
      {"18446744073709551615", 18446744073709551615.0f},
      {"1e-50", 0.0f},
  };
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.json);
    float out = 99.0f;
    EXPECT_TRUE(ReadField(Json::parse(std::string("{\"k\":") + c.json + "}"), "k", out));
    EXPECT_EQ(Bits(out), Bits(c.value));
  }

  bool flag = false;
  EXPECT_TRUE(ReadField(Json::parse(R"({"k":true})"), "k", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(ReadField(Json::parse(R"({"k":false})"), "k", flag));
  EXPECT_FALSE(flag);

  std::string text;
  EXPECT_TRUE(ReadField(Json::parse(R"({"k":"水果"})"), "k", text));
  EXPECT_EQ(text, "水果");
}

TEST(ReadFieldTest, UnusableValueKeepsOldValueAndNamesKey) {
  enum class Kind { Int, Float, Bool, String };
  struct Case {
    const char* json;
    Kind kind;
  };
  const Case cases[] = {
      {"1.5", Kind::Int},         {"\"3\"", Kind::Int},  {"true", Kind::Int},
      {"null", Kind::Int},        {"[1]", Kind::Int},    {"2147483648", Kind::Int},
      {"-2147483649", Kind::Int}, {"1e10", Kind::Int},   {"\"0.5\"", Kind::Float},
      {"false", Kind::Float},     {"1e39", Kind::Float}, {"-1e39", Kind::Float},
      {"{}", Kind::Float},        {"1", Kind::Bool},     {"\"true\"", Kind::Bool},
      {"null", Kind::Bool},       {"3", Kind::String},   {"null", Kind::String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    MemorySink log;
    Json record = Json::parse(std::string("{\"Money\":") + c.json + "}");
    bool read = true;
    bool kept = false;
    switch (c.kind) {
      case Kind::Int: {
        int out = 42;
        read = ReadField(record, "Money", out);
        kept = out == 42;
        break;
      }
      case Kind::Float: {
        float out = 0.25f;
        read = ReadField(record, "Money", out);
        kept = Bits(out) == Bits(0.25f);
        break;
      }
      case Kind::Bool: {
        bool out = true;
        read = ReadField(record, "Money", out);
        kept = out;
        break;
      }
      case Kind::String: {
        std::string out = "old";
        read = ReadField(record, "Money", out);
        kept = out == "old";
        break;
      }
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(kept);
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_NE(log.Lines()[0].text.find("\"Money\""), std::string::npos) << log.Lines()[0].text;
  }
}

TEST(ReadFieldTest, MissingKeyIsNoErrorAndKeepsValue) {
  MemorySink log;
  int out = 42;
  EXPECT_FALSE(ReadField(Json::parse(R"({"other":1})"), "Money", out));
  EXPECT_FALSE(ReadField(Json::parse("[1]"), "Money", out));
  EXPECT_EQ(out, 42);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ReadFieldTest, ErrorLineShowsLongValueCutShort) {
  MemorySink log;
  int out = 0;
  ReadField(Json{{"k", std::string(1000, 'x')}}, "k", out);
  ASSERT_EQ(log.CountErrors(), 1);
  EXPECT_LT(log.Lines()[0].text.size(), 120u);
}

}  // namespace
}  // namespace engine
