#include "engine/render/line_break.h"

#include <cctype>
#include <vector>

#include "engine/core/utf8.h"

namespace engine {

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kArrow = 0x2192;
constexpr char32_t kInvalid = 0xFFFD;

struct Glyph {
  char32_t code;
  size_t at;  // its first byte
};

std::vector<Glyph> Decode(std::string_view text) {
  std::vector<Glyph> out;
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    size_t length = DecodeUtf8(text.substr(i), code);
    // A byte that starts no character is one of its own, broken around as a letter is.
    if (length == 0) {
      code = kInvalid;
      length = 1;
    }
    out.push_back({code, i});
    i += length;
  }
  return out;
}

// Ideographs, kana, and the full-width forms and signs set among them.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool Closes(char32_t c) {
  for (char32_t mark : U"，。、：；！？）」』】》〉…%!?,.:;)")
    if (c == mark) return true;
  return false;
}

bool Opens(char32_t c) {
  for (char32_t mark : U"（「『【《〈(")
    if (c == mark) return true;
  return false;
}

// Where a line may end and the next begin (the spaces between are dropped).
struct Break {
  size_t end;
  size_t next;
};

std::vector<Break> BreaksOf(std::string_view line) {
  const std::vector<Glyph> glyphs = Decode(line);
  std::vector<Break> out;
  for (size_t i = 1; i < glyphs.size(); ++i) {
    const char32_t before = glyphs[i - 1].code;
    const char32_t here = glyphs[i].code;
    if (here == ' ') {
      // A one-letter word ("a", "I") goes on with the next one.
      const bool letterAlone = i >= 1 && before < 0x80 && std::isalpha(static_cast<int>(before)) &&
                               (i == 1 || glyphs[i - 2].code == ' ');
      if (before == ' ' || before == kArrow || letterAlone) continue;
      size_t j = i;
      while (j < glyphs.size() && glyphs[j].code == ' ')
        ++j;
      if (j < glyphs.size()) out.push_back({glyphs[i].at, glyphs[j].at});
    } else if (before != ' ' && before != kNoBreakSpace && here != kNoBreakSpace &&
               (IsWide(before) || IsWide(here)) && !Closes(here) && !Opens(before)) {
      out.push_back({glyphs[i].at, glyphs[i].at});
    }
  }
  return out;
}

void BreakParagraph(std::string_view line, float width,
                    const std::function<float(std::string_view)>& widthOf, std::string& out) {
  // Most texts fit on one line: measured once, not at each break.
  std::string whole = PlainSpaces(line);
  if (widthOf(whole) <= width) {
    out += whole;
    return;
  }
  std::vector<Break> breaks = BreaksOf(line);
  breaks.push_back({line.size(), line.size()});
  size_t start = 0;
  const Break* fitting = nullptr;
  for (size_t b = 0; b < breaks.size();) {
    const Break& here = breaks[b];
    const std::string candidate = PlainSpaces(line.substr(start, here.end - start));
    if (widthOf(candidate) <= width) {
      fitting = &here;
      ++b;
      continue;
    }
    // The last break that fitted ends the line; with none, the piece is a line of its own,
    // wider than width.
    const Break& at = fitting ? *fitting : here;
    out += PlainSpaces(line.substr(start, at.end - start));
    if (at.end == line.size()) return;
    out += '\n';
    start = at.next;
    if (!fitting) ++b;
    fitting = nullptr;
  }
  out += PlainSpaces(line.substr(start));
}

}  // namespace

std::string PlainSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string BreakLines(std::string_view text, float width,
                       const std::function<float(std::string_view)>& widthOf) {
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t newline = text.find('\n', from);
    const std::string_view line = text.substr(
        from, newline == std::string_view::npos ? std::string_view::npos : newline - from);
    BreakParagraph(line, width, widthOf, out);
    if (newline == std::string_view::npos) break;
    out += '\n';
    from = newline + 1;
  }
  return out;
}

}  // namespace engine
