/*
 * Checks the two directions between floating-point values and decimal text. One table pins the
 * exact output of ShortestText, another pins what ParseDecimal accepts, refuses and returns.
 * Between them a randomised round trip formats arbitrary bit patterns, compares the text with
 * std::to_chars and parses it back, so the two functions are also held against one another.
 */
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

template <class T>
struct TextCase {
  T value;
  const char* text;
};

// The texts std::to_chars gives on the desktop, which the records and logs were written with.
TEST(ShortestText, WritesTheShortestTextThatReadsBack) {
  using F = std::numeric_limits<float>;
  // Some literals are rounded before ShortestText sees them: 16777217.0f lies halfway between two
  // floats and is stored as 16777216, and 8388608.5f as 8388608. The expected text follows the
  // stored value.
  const TextCase<float> floats[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {-3.0f, "-3"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {0.09f, "0.09"},
      {1.15f, "1.15"},
      {0.33333334f, "0.33333334"},
      {2.0f / 3, "0.6666667"},
      {100.0f, "100"},
      {0.001f, "0.001"},
      {1e-4f, "1e-04"},  // ties of length go to fixed, this one is longer fixed
      {9.999999e-5f, "9.999999e-05"},
      {1e7f, "1e+07"},
      {12345678.0f, "12345678"},
      {123456792.0f, "123456792"},  // a whole number in fixed form keeps its exact digits
      {16777217.0f, "16777216"},
      {33554432.0f, "33554432"},
      {8388608.5f, "8388608"},
      {3.0e10f, "3e+10"},
      {1e38f, "1e+38"},
      {F::max(), "3.4028235e+38"},
      {F::min(), "1.1754944e-38"},
      {1.1754942e-38f, "1.1754942e-38"},  // the largest subnormal
      {F::denorm_min(), "1e-45"},
      {-F::denorm_min(), "-1e-45"},
      {7.038531e-26f, "7.038531e-26"},
      {0x1p-96f, "1.2621775e-29"},  // beside a power of two the nearest does not read back
      {0x1p+87f, "1.5474251e+26"},
      {0x1p-12f, "0.00024414062"},  // a halfway case, to the even digit
      {F::infinity(), "inf"},
      {-F::infinity(), "-inf"},
  };
  for (const auto& c : floats)
    EXPECT_EQ(ShortestText(c.value), c.text) << c.text;

  using D = std::numeric_limits<double>;
  // 1e15 takes five characters in exponent form against sixteen in fixed form, so the exponent
  // wins. 2^60 ends in no zeros, and its nineteen fixed digits are the shorter choice.
  const TextCase<double> doubles[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {0.3, "0.3"},
      {1.0 / 3, "0.3333333333333333"},
      {123456.789, "123456.789"},
      {1e-7, "1e-07"},
      {1e15, "1e+15"},
      {1e23, "1e+23"},
      {9007199254740993.0, "9007199254740992"},
      {1152921504606846976.0, "1152921504606846976"},
      {D::max(), "1.7976931348623157e+308"},
      {D::min(), "2.2250738585072014e-308"},
      {2.2250738585072009e-308, "2.225073858507201e-308"},
      {D::denorm_min(), "5e-324"},
      {0x1p-1017, "7.120236347223045e-307"},
  };
  for (const auto& c : doubles)
    EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
  EXPECT_EQ(ShortestText(F::quiet_NaN()), "nan");
}

// Bits must be an unsigned type of the same size as T, because memcpy reads sizeof value bytes out
// of it. The ASSERT macros return from the enclosing function, which is why this one returns void.
template <class T, class Bits>
void CompareWithStandardLibrary(uint64_t seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 20000; ++i) {
    Bits bits = static_cast<Bits>(random());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    // Ample room: the longest shortest-form double, such as -2.2250738585072014e-308, has 24
    // characters.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    ASSERT_EQ(ShortestText(value), std::string(text, end)) << std::string(text, end);
    // The payload bits of a NaN need not survive being written as text, so the bitwise comparison
    // below could not hold for it. Infinities are left out along with it.
    if (!std::isfinite(value)) continue;
    T back = 0;
    ASSERT_TRUE(ParseDecimal(std::string(text, end), back));
    // Comparing bytes tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << std::string(text, end);
  }
}

#if defined(__cpp_lib_to_chars)
// Built only where the library announces floating-point to_chars. Elsewhere the template above is
// not instantiated and its call to std::to_chars is not resolved.
TEST(ShortestText, MatchesTheStandardLibraryOnRandomBitPatterns) {
  CompareWithStandardLibrary<float, uint32_t>(24);
  CompareWithStandardLibrary<double, uint64_t>(25);
}
#endif

TEST(ParseDecimal, ReadsAWholeNumberAsFromCharsDoes) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"0", true, 0},        {"-0", true, -0.0},        {"1.5", true, 1.5},   {"1.", true, 1},
      {".5", true, 0.5},     {"-2.5e3", true, -2500},   {"1E-2", true, 0.01}, {"1e+2", true, 100},
      {"0.1", true, 0.1},    {"4e-320", true, 4e-320},  // a subnormal double
      {"inf", true, inf},    {"-Infinity", true, -inf}, {"", false, 0},       {".", false, 0},
      {"-", false, 0},       {"+1", false, 0},          {" 1", false, 0},     {"1 ", false, 0},
      {"1e", false, 0},      {"1e+", false, 0},         {"0x10", false, 0},   {"1,5", false, 0},
      {"infinit", false, 0}, {"1e400", false, 0},  // too large
      {"1e-400", false, 0},                        // rounds to zero
  };
  for (const Case& c : cases) {
    // The preset 7 is not an expected result in the table, so a refused text that still wrote to
    // its output would show up.
    double value = 7;
    EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
      // 0.0 == -0.0 holds, so the sign of "-0" needs its own check.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(value, 7) << c.text;
    }
  }
  // NaN compares unequal even to itself and cannot go through the table's EXPECT_EQ.
  double nan = 0;
  EXPECT_TRUE(ParseDecimal("nan(x_1)", nan));
  EXPECT_TRUE(std::isnan(nan));

  // The limits are those of the target type: 4e-320 is a valid double, yet lies far below half the
  // smallest float, and 3.5e38 is above the largest one, about 3.4028e38.
  float f = 7;
  EXPECT_FALSE(ParseDecimal("4e-320", f));  // zero as a float
  EXPECT_FALSE(ParseDecimal("3.5e38", f));
  EXPECT_TRUE(ParseDecimal("1e-45", f));
  EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(ParseDecimal("0.1", f));
  EXPECT_EQ(f, 0.1f);
}

}  // namespace
}  // namespace engine
