#include "engine/core/text_excerpt.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The length of the valid UTF-8 sequence at the start of text and its code point, or 0 when
// the first byte does not start one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t DecodeUtf8(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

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
