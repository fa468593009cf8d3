#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// What the board reads of a submitted replay before any worker plays it: never the score.
struct ReplayFacts {
  std::string build;   // the "# version" line, an opaque build id
  std::string day;     // the "# date" line, YYYY-MM-DD
  std::string digest;  // SHA-256 of the uncompressed bytes: the same run sent twice, gzip or not
};

// A gzip bomb stops here: no replay the game writes comes near it.
inline constexpr size_t kMaxSubmittedText = 8 * 1024 * 1024;

// The text of gzip bytes, at most kMaxSubmittedText, or nullopt with why.
std::optional<std::string> Gunzip(std::string_view bytes, std::string& why);

// The facts of the bytes as submitted (gzip or plain), or nullopt with why.
std::optional<ReplayFacts> ReadReplayFacts(std::string_view bytes, std::string& why);

// YYYY-MM-DD of a UNIX time, in UTC.
std::string UtcDay(int64_t unixSeconds);

// Whether text is a calendar day written YYYY-MM-DD.
bool IsDay(std::string_view text);

// "" when the nickname is one the board shows, else why not: 1 to 16 characters of valid
// UTF-8, none of them a control, invisible or formatting character, not blank at either end.
std::string WhyNotANickname(std::string_view name);

}  // namespace board
