#include "board/src/replay.h"

#include <zlib.h>

#include <ctime>

#include "board/src/crypto.h"

namespace board {

std::optional<std::string> Gunzip(std::string_view bytes, std::string& why) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    why = "cannot inflate";
    return std::nullopt;
  }
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  char buffer[16384];
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&z);
      why = "damaged compressed data";
      return std::nullopt;
    }
    out.append(buffer, sizeof buffer - z.avail_out);
    if (out.size() > kMaxReplayText) {
      inflateEnd(&z);
      why = "larger than 8 MiB once uncompressed";
      return std::nullopt;
    }
  } while (rc != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    why = "cut-off compressed data";
    return std::nullopt;
  }
  return out;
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
  time_t t = timegm(&tm);
  return UtcDay(t) == text;
}

std::optional<ReplayFacts> ReadReplayFacts(std::string_view bytes, std::string& why) {
  std::string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
      static_cast<unsigned char>(bytes[1]) == 0x8b) {
    std::optional<std::string> plain = Gunzip(bytes, why);
    if (!plain) return std::nullopt;
    text = std::move(*plain);
  } else {
    text = std::string(bytes);
  }
  ReplayFacts facts;
  // The header is the run of "# " lines at the top.
  size_t at = 0;
  while (at < text.size() && text.compare(at, 2, "# ") == 0) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at + 2, end - at - 2);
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

namespace {

// The next code point of valid UTF-8 (shortest form, no surrogates), or -1.
long NextCodePoint(std::string_view s, size_t& at) {
  unsigned char c = s[at];
  int extra;
  long cp;
  if (c < 0x80) {
    ++at;
    return c;
  } else if ((c & 0xe0) == 0xc0) {
    extra = 1;
    cp = c & 0x1f;
  } else if ((c & 0xf0) == 0xe0) {
    extra = 2;
    cp = c & 0x0f;
  } else if ((c & 0xf8) == 0xf0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return -1;
  }
  if (at + extra >= s.size()) return -1;
  for (int i = 1; i <= extra; ++i) {
    unsigned char d = s[at + i];
    if ((d & 0xc0) != 0x80) return -1;
    cp = (cp << 6) | (d & 0x3f);
  }
  static const long kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
  at += extra + 1;
  return cp;
}

// Characters that draw nothing, move the text about or are not text at all.
bool Invisible(long cp) {
  if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f)) return true;  // controls
  static const long kRanges[][2] = {
      {0x00ad, 0x00ad},   {0x034f, 0x034f},   {0x061c, 0x061c},    {0x115f, 0x1160},
      {0x17b4, 0x17b5},   {0x180b, 0x180f},   {0x2000, 0x200f},    {0x2028, 0x202f},
      {0x205f, 0x206f},   {0x3000, 0x3000},   {0x3164, 0x3164},    {0xfe00, 0xfe0f},
      {0xfeff, 0xfeff},   {0xffa0, 0xffa0},   {0xfff0, 0xfffb},    {0xe000, 0xf8ff},
      {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff}, {0xf0000, 0x10ffff},
  };
  for (const auto& r : kRanges)
    if (cp >= r[0] && cp <= r[1]) return true;
  return (cp & 0xfffe) == 0xfffe || (cp >= 0xfdd0 && cp <= 0xfdef);  // noncharacters
}

}  // namespace

std::string WhyNotANickname(std::string_view name) {
  if (name.empty()) return "a nickname needs at least one character";
  size_t count = 0;
  for (size_t at = 0; at < name.size();) {
    long cp = NextCodePoint(name, at);
    if (cp < 0) return "a nickname must be UTF-8 text";
    if (Invisible(cp)) return "a nickname cannot hold control or invisible characters";
    ++count;
  }
  if (count > 16) return "a nickname has at most 16 characters";
  if (name.front() == ' ' || name.back() == ' ') return "a nickname cannot start or end blank";
  return "";
}

}  // namespace board
