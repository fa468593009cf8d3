#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the valid UTF-8 sequence at the start of text and its code point, or 0 when
// the first byte does not start one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t DecodeUtf8(std::string_view text, char32_t& code);

// The characters of text; false when any of it is not valid UTF-8.
bool DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
