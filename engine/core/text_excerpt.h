#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The longest excerpt TextExcerpt makes by default, in characters, before its "...".
inline constexpr std::size_t kExcerptLength = 80;

// text made fit to quote inside a one-line message: printable UTF-8 stays as it is; a line
// break, carriage return, tab or NUL becomes \n, \r, \t or \0; any other control byte and every
// byte that is not valid UTF-8 becomes \xNN; invisible controls that move or reorder text (C1
// controls, line and paragraph separators, direction marks and overrides, the byte-order mark)
// become \uNNNN. Longer than maxLength characters after escaping, it is cut there (never inside
// an escape or a character) and "..." is appended. A backslash stays as it is, so that an
// excerpt of an excerpt is the same text (only cut shorter): a whole message built from
// excerpts can pass through again on its way out.
std::string TextExcerpt(std::string_view text, std::size_t maxLength = kExcerptLength);

// TextExcerpt of text between single quotes, as messages quote what the user wrote: 'x\ny'.
std::string QuotedExcerpt(std::string_view text);

}  // namespace engine
