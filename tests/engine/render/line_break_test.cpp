#include "engine/render/line_break.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One unit a character, whatever its width on screen.
float Characters(std::string_view text) {
  float count = 0;
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(LineBreakTest, BreaksBetweenWordsAndBeforeTheArrowNeverInsideAFigure) {
  const struct {
    const char* text;
    float width;
    const char* lines;
  } cases[] = {
      {"下一级：每级 3.0% → 3.2%", 30, "下一级：每级 3.0% → 3.2%"},
      {"下一级：每级 3.0% → 3.2%", 14, "下一级：每级 3.0%\n→ 3.2%"},
      {"下一级：每级 3.0% → 3.2%", 8, "下一级：每级\n3.0%\n→ 3.2%"},
      {"Next: 12.0% → 12.5% a level", 20, "Next: 12.0% → 12.5%\na level"},
      {"Next: 12.0% → 12.5% a level", 12, "Next: 12.0%\n→ 12.5%\na level"},
      {"12.0%\u00A0a level", 6, "12.0% a\nlevel"},
      // Chinese breaks between characters, never before a closing mark.
      {"两个相同水果相碰，合成更大的", 6, "两个相同水果\n相碰，合成更\n大的"},
      {"连续 12 天", 4, "连续\n12 天"},
      // A word wider than the line stays whole; the breaks a text has stay.
      {"abcdefghij kl", 5, "abcdefghij\nkl"},
      {"ab\ncd ef", 100, "ab\ncd ef"},
      {"", 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(engine::BreakLines(c.text, c.width, Characters), c.lines);
  }
}

}  // namespace
