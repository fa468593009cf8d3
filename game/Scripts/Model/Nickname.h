#pragma once

#include <string>
#include <string_view>

// A nickname on the daily board: 1 to kNicknameMaxChars characters of UTF-8, none of them a
// control or an invisible character (format marks, zero-width spaces and joiners, variation
// selectors, fillers, tags), and not only spaces. The board checks the same.
inline constexpr int kNicknameMaxChars = 16;

// "" when name may be shown; else the text key of why not ("board.name.empty",
// "board.name.long", "board.name.bad").
std::string WhyNotANickname(std::string_view name);

// The characters of text decoded from UTF-8; false when it is not valid UTF-8 (overlong forms
// and surrogates refused).
bool DecodeUtf8(std::string_view text, std::u32string& out);

// A character no one can see or that moves the text around it: refused in a nickname.
bool IsControlOrInvisible(char32_t c);
