#include "engine/core/text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(TextExcerpt, EscapesWhatDoesNotPrintAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string excerpt;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"中文 ok", "中文 ok"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("fr\0ames", 7), "fr\\0ames"},
      {"back\\slash \\x41", "back\\slash \\x41"},
      {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
      {"bad \xFF\xFE"
       " byte",
       "bad \\xFF\\xFE byte"},
      {"cut \xE4\xB8", "cut \\xE4\\xB8"},              // a character cut short
      {"over \xC0\xAF long", "over \\xC0\\xAF long"},  // an overlong '/'
      {"sur \xED\xA0\x80", "sur \\xED\\xA0\\x80"},     // a surrogate
      {"\xC2\x85"
       "next",
       "\\u0085next"},  // a C1 line break
      {"\xE2\x80\xAE"
       "evil",
       "\\u202Eevil"},              // a direction override
      {"\xE2\x80\xA8", "\\u2028"},  // a line separator
      {"\xEF\xBB\xBF"
       "head",
       "\\uFEFFhead"},
      {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x8E"},  // a four-byte character is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextExcerpt(c.text), c.excerpt) << c.excerpt;
  }
}

TEST(TextExcerpt, AnExcerptPassesThroughAgainUnchanged) {
  const std::string excerpt = TextExcerpt("tab\there \x1B \xFF \xE2\x80\xAE \\ 中文", 200);
  EXPECT_EQ(TextExcerpt(excerpt, 200), excerpt);
}

TEST(TextExcerpt, CutsLongTextAtWholeCharactersAndEscapes) {
  EXPECT_EQ(TextExcerpt(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(TextExcerpt(std::string(1 << 20, 'a')), std::string(80, 'a') + "...");
  // Characters count, not bytes: 80 Chinese characters are kept whole.
  std::string wide;
  for (int i = 0; i < 81; ++i)
    wide += "中";
  EXPECT_EQ(TextExcerpt(wide), wide.substr(0, 80 * 3) + "...");
  // An escape that would cross the limit is left out whole.
  EXPECT_EQ(TextExcerpt("abc\n", 4), "abc...");
  EXPECT_EQ(TextExcerpt("ab\xFF", 5), "ab...");
  EXPECT_EQ(TextExcerpt(std::string(1000, '\0'), 10), "\\0\\0\\0\\0\\0...");
}

}  // namespace
}  // namespace engine
