#pragma once

#include <string>
#include <string_view>

// A nickname on the daily board: 1 to kNicknameMaxChars characters of UTF-8, none of them a
// control or an invisible character (format marks, zero-width spaces and joiners, variation
// selectors, fillers, tags, private-use characters and noncharacters), neither starting nor
// ending with a space. The board's server checks a nickname with this same rule.
inline constexpr int kNicknameMaxChars = 16;

// "" when name may be shown; else the text key of why not ("board.name.empty",
// "board.name.long", "board.name.bad", "board.name.blank").
std::string WhyNotANickname(std::string_view name);

// A character no one can see or that moves the text around it: refused in a nickname.
bool IsControlOrInvisible(char32_t c);
