/*
 * Learns what it can of a submitted replay without playing it: gzip bytes are unpacked, the build
 * and day are picked from the header lines, and a digest is taken of the plain text. Unpacking and
 * reading refuse input by returning nullopt with one readable line in why. The day check leans on
 * the day formatter, and the nickname check turns the game's own message keys into English.
 */
#include "board/src/replay.h"

#include <ctime>

#include "app/gzip.h"
#include "board/src/crypto.h"
#include "game/Scripts/Model/Nickname.h"

namespace board {

std::optional<std::string> Gunzip(std::string_view bytes, std::string& why) {
  fruitbox::Inflated inflated = fruitbox::Gunzip(bytes, kMaxSubmittedText);
  switch (inflated.status) {
    case fruitbox::Inflated::Status::Ok:
      return std::move(inflated.text);
    case fruitbox::Inflated::Status::TooLarge:
      why = "larger than 8 MiB once uncompressed";
      break;
    case fruitbox::Inflated::Status::CutOff:
      why = "cut-off compressed data";
      break;
    case fruitbox::Inflated::Status::Damaged:
      why = "damaged compressed data";
      break;
  }
  return std::nullopt;
}

namespace {

bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

}  // namespace

std::string UtcDay(int64_t unixSeconds) {
  time_t t = static_cast<time_t>(unixSeconds);
  std::tm tm{};
  // gmtime_r fills the caller's tm, so server threads can format days at the same time.
  // UtcDay(86400) gives 1970-01-02.
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

bool IsDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  std::tm tm{};
  tm.tm_year = std::stoi(std::string(text.substr(0, 4))) - 1900;
  tm.tm_mon = std::stoi(std::string(text.substr(5, 2))) - 1;
  tm.tm_mday = std::stoi(std::string(text.substr(8, 2)));
  tm.tm_hour = 12;
  // timegm carries an impossible date over into a real one: 2023-02-30 becomes 2023-03-02, whose
  // text differs from the input, so the comparison fails.
  time_t t = timegm(&tm);
  return UtcDay(t) == text;
}

std::optional<ReplayFacts> ReadReplayFacts(std::string_view bytes, std::string& why) {
  std::string text;
  if (fruitbox::IsGzip(bytes)) {
    std::optional<std::string> plain = Gunzip(bytes, why);
    if (!plain) return std::nullopt;
    text = std::move(*plain);
  } else {
    text = std::string(bytes);
  }
  ReplayFacts facts;
  // The header is the run of "# " lines at the top.
  size_t at = 0;
  // Reading stops at the first line without the prefix. If a header line is repeated, the last one
  // wins.
  while (at < text.size() && text.compare(at, 2, "# ") == 0) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at + 2, end - at - 2);
    // With CRLF line ends the '\r' would fail both Printable and the ten-character day.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with("version ")) facts.build = std::string(line.substr(8));
    if (line.starts_with("date ")) facts.day = std::string(line.substr(5));
    at = end + 1;
  }
  if (facts.build.empty() || facts.build.size() > 64 || !Printable(facts.build)) {
    why = "not a daily replay: no version line";
    return std::nullopt;
  }
  if (!IsDay(facts.day)) {
    why = "not a daily replay: no date line";
    return std::nullopt;
  }
  facts.digest = Sha256Hex(text);
  return facts;
}

std::string WhyNotANickname(std::string_view name) {
  // The game's own rule, so that a name the game takes is one the board takes.
  const std::string key = ::WhyNotANickname(name);
  if (key.empty()) return "";
  if (key == "board.name.empty") return "a nickname needs a character that is not a space";
  if (key == "board.name.long")
    return "a nickname has at most " + std::to_string(kNicknameMaxChars) + " characters";
  if (key == "board.name.blank") return "a nickname cannot start or end blank";
  // Any other key the game returns ends up here.
  return "a nickname must be UTF-8 text without control or invisible characters";
}

}  // namespace board
