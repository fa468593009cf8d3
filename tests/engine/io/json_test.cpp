/*
 * Pins down how JSON is written and read back: floats in a short form that still restores the same
 * bits, typed field reads that leave their target alone on failure, and parsing under a nesting
 * limit. Most tests are tables of cases whose text becomes a record, which goes through ReadField
 * or ParseJson and is compared with the table. Errors are observed through a MemorySink that is
 * created before the call under test. Huge and deeply nested input is handled on a thread with a
 * small stack, so that recursion over it crashes the test instead of passing unnoticed.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Floats are compared by bit pattern because == takes -0.0 and 0.0 as equal, so a lost sign would
// go unseen.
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
    // The case without an expected text still needs a label in a failure message.
    SCOPED_TRACE(c.text ? c.text : "7.038531e-26");
    Json record = Json::object();
    record["value"] = JsonFloat(c.value);
    std::string text = DumpCompact(record);
    if (c.text) {
      EXPECT_EQ(text, std::string("{\"value\":") + c.text + "}");
    }

    // No case holds 12345, so a read that reports success without storing anything fails the bit
    // comparison.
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
  // The byte FF can never occur in UTF-8, and nlohmann's dump throws on such text by default. Here
  // it has to turn into EF BF BD, the encoding of the replacement character U+FFFD.
  EXPECT_EQ(DumpCompact(Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST(ReadFieldTest, ReadsEveryUsableForm) {
  struct IntCase {
    const char* json;
    int value;
  };
  // An int may be written in any number form whose value is whole and in range: 1e0 reads as 1,
  // and -2.147483648e9 is exactly the smallest int.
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
    // 99 is not among the expected values, so an output left untouched is noticed.
    int out = 99;
    EXPECT_TRUE(ReadField(Json::parse(std::string("{\"k\":") + c.json + "}"), "k", out));
    EXPECT_EQ(out, c.value);
  }

  struct FloatCase {
    const char* json;
    float value;
  };
  // 0.10000000149011612 is 0.1f written out as a double, so it must give the same bits as 0.1. The
  // largest 64-bit unsigned integer rounds to the nearest float, and 1e-50, too small for a float,
  // reads as zero and is no error.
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

  // Each read has to change the flag, from false to true and back, so a read that stores nothing
  // cannot pass.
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
  // The integer limits are missed by one on each side: 2147483648 and -2147483649. 1e39 is beyond
  // the largest float, about 3.4e38, and is refused rather than read as infinity. Nothing is
  // converted between kinds: "3" is no int and 1 is no bool.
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
    // A new sink for each case keeps the error count to that case alone.
    MemorySink log;
    Json record = Json::parse(std::string("{\"Money\":") + c.json + "}");
    bool read = true;
    bool kept = false;
    switch (c.kind) {
      case Kind::Int: {
        // A value cut down to fit, such as 1.5 to 1, would show here as an out that is no longer
        // 42.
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
        // Starts as true so that a failed read which resets the flag to false is caught.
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
  // An array has no keys at all, and that counts as a missing key, not as an error.
  EXPECT_FALSE(ReadField(Json::parse("[1]"), "Money", out));
  EXPECT_EQ(out, 42);
  EXPECT_TRUE(log.Lines().empty());
}

// Runs f on a thread with a phone-sized stack, where a deep recursion overflows.
template <typename F>
void OnSmallStack(F f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // A lambda without captures converts to the function pointer that pthread_create takes, so f
  // travels through the void pointer. It is a local of this call, which is fine because the join
  // comes before the return.
  auto run = [](void* arg) -> void* {
    (*static_cast<F*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &f), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// open depth times, then inner, then close depth times.
std::string Nested(size_t depth, const std::string& open, const std::string& close,
                   const std::string& inner = "") {
  std::string text;
  for (size_t i = 0; i < depth; ++i)
    text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i)
    text += close;
  return text;
}

TEST(ReadFieldTest, ErrorLineShowsAShortEscapedExcerpt) {
  struct Case {
    const char* name;
    std::string value;  // JSON text
  };
  std::string wide = "[0";
  for (int i = 1; i < 100000; ++i) {
    wide += ',';
    wide += std::to_string(i);
  }
  // None of these values is an int, so each read fails and has to describe the value in its error
  // line, however long or deep it is.
  const Case cases[] = {
      {"long string", Nested(1, "\"", "\"", std::string(1000000, 'x'))},
      {"deep array", Nested(50000, "[", "]")},
      {"deep object", Nested(50000, "{\"\":", "}", "1")},
      {"wide array", wide + "]"},
      {"long key", Nested(1, "{\"", "\":1}", std::string(100000, 'k'))},
      {"control bytes", "\"\\n\\u0001" + std::string(200, 'x') + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built by nlohmann's parser, which does not recurse, so that only the error line could.
    Json record = Json::parse("{\"k\":" + c.value + "}");
    MemorySink log;
    bool read = true;
    // The lambda writes to read by reference. The thread has been joined when OnSmallStack
    // returns, so the checks below see the final value.
    OnSmallStack([&] {
      int out = 0;
      read = ReadField(record, "k", out);
    });
    EXPECT_FALSE(read);
    ASSERT_EQ(log.CountErrors(), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_LT(line.size(), 200u) << line.substr(0, 300);
    // The "control bytes" value is parsed into a string with a real newline and a real byte 1, so
    // the error line has to escape both again to stay one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('\x01'), std::string::npos) << line;
  }
}

TEST(ParseJsonTest, RefusesDeepNestingAndShowsParseErrorsShort) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  const size_t limit = kJsonMaxDepth;
  // Arrays and objects count towards the same limit. The mixed case opens two levels per
  // repetition, so with a limit of 10 its 6 repetitions would make 12 levels. A bracket inside a
  // string opens nothing, not even one after an escaped quote.
  const Case cases[] = {
      {"arrays at the limit", Nested(limit, "[", "]"), true},
      {"objects at the limit", Nested(limit, "{\"a\":", "}", "1"), true},
      {"arrays past the limit", Nested(limit + 1, "[", "]"), false},
      {"mixed past the limit", Nested(limit / 2 + 1, "{\"a\":[", "]}"), false},
      {"50000 deep in a field", "{\"Money\":" + Nested(50000, "[", "]") + "}", false},
      {"unclosed deep", std::string(50000, '['), false},
      {"brackets inside strings do not count", "{\"k\":\"" + std::string(1000, '[') + "\\\"[\"}",
       true},
      {"unclosed huge string", "{\"Money\":\"" + std::string(1000000, 'x'), false},
      {"huge bad token", "{\"Money\":" + std::string(1000000, '7') + "x}", false},
      {"not JSON", "not json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    std::optional<Json> value;
    OnSmallStack([&] { value = ParseJson(c.text, &why); });
    EXPECT_EQ(value.has_value(), c.parses) << why;
    if (!c.parses) {
      EXPECT_FALSE(why.empty());
      // The bound holds for a million-character token too, so the message can quote no more than
      // an excerpt of the input.
      EXPECT_LT(why.size(), 200u) << why.substr(0, 300);
    }
  }
}

}  // namespace
}  // namespace engine
