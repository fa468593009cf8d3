#include "engine/core/text_excerpt.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {

namespace {

// Characters that print nothing visible but can move, break or reorder the line around them.
bool IsInvisibleControl(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The escaped form of one character, or of one byte that starts no character.
std::string Escape(std::string_view sequence, char32_t code, bool valid) {
  if (!valid) return Hex("\\x%02X", static_cast<unsigned char>(sequence[0]));
  switch (code) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\0':
      return "\\0";
    default:
      break;
  }
  if (code < 0x20 || code == 0x7F) return Hex("\\x%02X", static_cast<unsigned>(code));
  if (IsInvisibleControl(code)) return Hex("\\u%04X", static_cast<unsigned>(code));
  return std::string(sequence);
}

}  // namespace

std::string TextExcerpt(std::string_view text, std::size_t maxLength) {
  std::string out;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    std::size_t length = DecodeUtf8(text.substr(i), code);
    const bool valid = length > 0;
    if (!valid) length = 1;
    const std::string_view sequence = text.substr(i, length);
    std::string piece = Escape(sequence, code, valid);
    // A kept character counts as one; an escape is plain ASCII.
    const std::size_t width = piece == sequence ? 1 : piece.size();
    if (characters + width > maxLength) return out + "...";
    out += piece;
    characters += width;
    i += length;
  }
  return out;
}

std::string QuotedExcerpt(std::string_view text) {
  return "'" + TextExcerpt(text) + "'";
}

}  // namespace engine
