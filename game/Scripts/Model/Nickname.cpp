/*
 * Decides whether a nickname may be shown, giving back an empty string or the text key of the
 * first reason against it. The name is decoded once, each character is tested against the table of
 * refused ranges, and the whole is then judged by emptiness, length and its ends.
 */
#include "game/Scripts/Model/Nickname.h"

#include "engine/core/utf8.h"

bool IsControlOrInvisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x0000, 0x001F},   {0x007F, 0x009F},    {0x00AD, 0x00AD},   {0x034F, 0x034F},
      {0x061C, 0x061C},   {0x115F, 0x1160},    {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x2000, 0x200F},   {0x2028, 0x202F},    {0x205F, 0x206F},   {0x3164, 0x3164},
      {0xE000, 0xF8FF},   {0xFDD0, 0xFDEF},    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
  };
  for (const Range& range : kRanges) {
    if (c >= range.first && c <= range.last) return true;
  }
  // The noncharacters at the end of every plane.
  return (c & 0xFFFE) == 0xFFFE;
}

std::string WhyNotANickname(std::string_view name) {
  std::u32string chars;
  if (!engine::DecodeUtf8(name, chars)) return "board.name.bad";
  bool onlySpaces = true;
  for (char32_t c : chars) {
    if (IsControlOrInvisible(c)) return "board.name.bad";
    if (c != U' ' && c != 0x3000) onlySpaces = false;
  }
  // Comes before the length test, so twenty spaces count as empty, not long; front() and back()
  // below also rely on it.
  if (chars.empty() || onlySpaces) return "board.name.empty";
  // Counts characters, not bytes: sixteen Chinese characters pass at 48 bytes.
  if (chars.size() > static_cast<size_t>(kNicknameMaxChars)) return "board.name.long";
  const auto blank = [](char32_t c) { return c == U' ' || c == 0x3000; };
  if (blank(chars.front()) || blank(chars.back())) return "board.name.blank";
  return "";
}
