/*
 * Turns a daily replay into the bytes of its file and back. A file is a block of header lines, a
 * checksum line and the recorded script, packed with gzip when it is large. ParseReplay unpacks
 * first, then tests the first line, the checksum and the fields, so that each failure gets its own
 * reason. CheckReplayInput is a separate step on the parsed script, which the caller has to run
 * before playing it.
 */
#include "app/replay_file.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/checksum.h"
#include "engine/io/files.h"

namespace fruitbox {

namespace {

constexpr const char* kMagic = "# fruitbox daily replay 1";
constexpr const char* kChecksumKey = "# checksum ";
// Far above a day of play, and a guard against a file that inflates without end.
constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

// Nine significant digits bring a float back exactly: 1/60 is written as 0.0166666675 and reads as
// the same value, which StartWatch compares for equality.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Returns the text uncompressed when zlib fails. ParseReplay reads that as well, since it tells
// the two forms apart by their first bytes.
std::string Gzip(const std::string& text) {
  z_stream stream{};
  // 15 + 16: a gzip wrapper, so that any gzip tool opens the file.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return text;
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END ? out : text;
}

std::optional<std::string> Gunzip(const std::string& bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - stream.avail_out);
    // Tested after each buffer, so out passes the limit by at most one buffer before the loop
    // ends.
    if (out.size() > kMaxReplayBytes) status = Z_MEM_ERROR;
    // No input left, yet room in the buffer and no end of stream: the data was cut short. A full
    // buffer may mean that more output is waiting, so it gets another round.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;
  }
  // Bytes after the end of the gzip stream make the data count as damaged too.
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

bool IsGzip(const std::string& bytes) {
  // The casts matter where char is signed: the byte 0x8b would be negative and would not match.
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

template <class T>
bool Number(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// The header's fields into header; false when one is missing or malformed.
bool ReadFields(const std::map<std::string, std::string>& fields, ReplayHeader& header) {
  auto field = [&](const char* key) -> const std::string* {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
  };
  const std::string* version = field("version");
  const std::string* date = field("date");
  const std::string* seed = field("seed");
  const std::string* digest = field("data");
  const std::string* size = field("size");
  const std::string* frameTime = field("frame-time");
  const std::string* swipe = field("swipe");
  const std::string* score = field("score");
  const std::string* frames = field("frames");
  if (!version || !date || !seed || !digest || !size || !frameTime || !swipe || !score || !frames)
    return false;
  std::optional<DailyDate> day = ParseDailyDate(*date);
  size_t x = size->find('x');
  if (!day || x == std::string::npos || !Number(size->substr(0, x), header.width) ||
      !Number(size->substr(x + 1), header.height) || !Number(*seed, header.seed) ||
      !Number(*frameTime, header.frameTime) || !Number(*swipe, header.swipeSensitivity) ||
      !Number(*score, header.score) || !Number(*frames, header.frames))
    return false;
  // The frame time is tested as a negated range so that NaN, for which both comparisons are false,
  // is refused.
  if (header.width < 64 || header.height < 64 || header.width > 8192 || header.height > 8192 ||
      !(header.frameTime > 0 && header.frameTime <= 1) || header.frames < 0)
    return false;
  // The numbers went into header during the tests above, so after a false return it may be half
  // filled.
  header.version = *version;
  header.date = *day;
  header.digest = *digest;
  return true;
}

}  // namespace

std::string FormatReplay(const ReplayHeader& header, const std::string& body) {
  std::ostringstream text;
  text << kMagic << "\n"
       << "# version " << header.version << "\n"
       << "# date " << DailyDateText(header.date) << "\n"
       << "# seed " << header.seed << "\n"
       << "# data " << header.digest << "\n"
       << "# size " << header.width << "x" << header.height << "\n"
       << "# frame-time " << FloatText(header.frameTime) << "\n"
       << "# swipe " << FloatText(header.swipeSensitivity) << "\n"
       << "# score " << header.score << "\n"
       << "# frames " << header.frames << "\n"
       << "# check it with: fruitbox --verify FILE\n";
  // The sum is taken before the checksum line exists; that line then goes between header and body,
  // and ParseReplay cuts it out to get the same bytes.
  const std::string content = text.str() + body;
  std::string file =
      text.str() + kChecksumKey + engine::HexDigits(engine::Fnv1a64(content)) + "\n" + body;
  return file.size() > kReplayCompressAbove ? Gzip(file) : file;
}

ReplayRead ParseReplay(const std::string& bytes) {
  ReplayRead read;
  std::string text = bytes;
  if (IsGzip(bytes)) {
    std::optional<std::string> inflated = Gunzip(bytes);
    if (!inflated) {
      read.status = ReplayRead::Status::Damaged;
      read.why = "its compressed data is damaged";
      return read;
    }
    text = std::move(*inflated);
  }
  // The newline is part of the test, so a first line that goes on after the 1, such as one ending
  // in 12, is not taken for this form.
  if (text.rfind(std::string(kMagic) + "\n", 0) != 0) {
    read.status = ReplayRead::Status::Unreadable;
    read.why = text.rfind("# fruitbox daily replay ", 0) == 0
                   ? "it is a replay of another form than this game's"
                   : "it is not a daily replay";
    return read;
  }
  // The checksum covers every byte but its own line.
  const std::string key = std::string("\n") + kChecksumKey;
  // The key starts with a newline, so it matches at the start of a line, and the first match wins,
  // ahead of the body. at is that newline: it stays in the content, and the search for the line's
  // end has to begin behind it.
  size_t at = text.find(key);
  size_t end = at == std::string::npos ? at : text.find('\n', at + 1);
  if (at == std::string::npos || end == std::string::npos) {
    read.status = ReplayRead::Status::Damaged;
    read.why = "it has no checksum";
    return read;
  }
  const std::string claimed = text.substr(at + key.size(), end - at - key.size());
  const std::string content = text.substr(0, at + 1) + text.substr(end + 1);
  if (claimed != engine::HexDigits(engine::Fnv1a64(content))) {
    read.status = ReplayRead::Status::Damaged;
    read.why = "its checksum does not match its content";
    return read;
  }
  std::map<std::string, std::string> fields;
  std::istringstream lines(text.substr(0, at + 1));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) != 0) continue;
    size_t space = line.find(' ', 2);
    if (space == std::string::npos) continue;
    // "# size 540x960" has its second space at 6 and gives the key "size" and the value "540x960".
    // emplace keeps the first of a repeated key. The first line and the "check it with" line also
    // become keys, which ReadFields does not ask for.
    fields.emplace(line.substr(2, space - 2), line.substr(space + 1));
  }
  if (!ReadFields(fields, read.header)) {
    // A checksum that holds over a bad header: written so on purpose, or by another game.
    read.status = ReplayRead::Status::Unreadable;
    read.why = "its header is incomplete";
    return read;
  }
  read.body = text.substr(end + 1);
  return read;
}

std::string CheckReplayInput(const engine::Script& script) {
  static const std::set<std::string> kInput = {"frames", "down", "up",  "touch",
                                               "focus",  "app",  "quit"};
  for (const engine::ScriptCommand& command : script.commands) {
    // The name alone is not enough: "app" is recorded input, but "app terminate" is refused by its
    // argument.
    const bool terminate =
        command.name == "app" && !command.args.empty() && command.args.front() == "terminate";
    if (!kInput.contains(command.name) || terminate) {
      return "line " + std::to_string(command.line) + ": '" + command.name +
             "' is not recorded input";
    }
  }
  return "";
}

std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& why) {
  // The limit on inflated data also bounds the file as it is read.
  return engine::ReadWholeFile(path, &why, kMaxReplayBytes);
}

}  // namespace fruitbox
