#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Breaks text into lines no wider than width, as widthOf measures a line, and returns it with
// a '\n' at each break (the breaks it already has stay). A line breaks at a space, or between
// two characters of which one is Chinese or Japanese (never before a closing mark such as
// "，" or "）", nor after an opening one), and nowhere else: a figure ("3.2%", "12.0%") and a
// word stay whole, so a word wider than width is a line that overflows. The space after an
// arrow ("→"), after a one-letter word ("a level") and a no-break space (U+00A0) join what
// they stand between: "3.0% → 3.2%" can break before its arrow only. No-break spaces come
// back as plain spaces.
std::string BreakLines(std::string_view text, float width,
                       const std::function<float(std::string_view)>& widthOf);

// text with its no-break spaces as plain ones: a text that is not wrapped, as it is drawn.
std::string PlainSpaces(std::string_view text);

}  // namespace engine
