/*
 * Writes a daily run as replay text, reads it back and judges whether it can be played.
 * FormatReplay joins header lines, a checksum line and the input script. ParseReplay undoes that
 * in stages (compression, size, first line, checksum, header fields) and stops at the first that
 * fails. CheckDailyClaim and CheckReplayBody then test what the parsed header and body say;
 * ParseReplay calls neither, so an Ok read means only an intact file with a complete header.
 */
#include "app/replay_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>

#include "app/gzip.h"
#include "engine/core/decimal.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/checksum.h"
#include "engine/io/files.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Model/Settings.h"

namespace fruitbox {

namespace {

constexpr const char* kMagic = "# fruitbox daily replay 1";
constexpr const char* kChecksumKey = "# checksum ";

// Nine significant digits bring a 32-bit float back to the same value: 1/60 is written
// 0.0166666675. CheckDailyClaim compares the frame time exactly, so fewer digits could turn a good
// replay away.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

template <class T>
bool Number(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    return engine::ParseDecimal(text, out);
  } else {
    // from_chars stops at the first character that does not fit and still reports success, so
    // "12x" is caught only by ptr falling short of the end. A value too large for T comes back as
    // an error in ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

// The header's fields into header: "" or the first line missing or malformed.
std::string ReadFields(const std::map<std::string, std::string>& fields, ReplayHeader& header) {
  auto field = [&](const char* key) -> const std::string* {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
  };
  // Copied ahead of the loop, which returns at the first bad line: a refused replay can still tell
  // which version wrote it.
  if (const std::string* version = field("version")) header.version = *version;
  struct Line {
    const char* key;
    std::function<bool(const std::string&)> read;
  };
  // The order here decides which fault is reported when there are several. The readers store
  // straight into header, so after a failure the fields of the earlier lines are already set.
  const Line lines[] = {
      {"version", [&](const std::string& v) { return !v.empty(); }},
      {"date",
       [&](const std::string& v) {
         std::optional<DailyDate> day = ParseDailyDate(v);
         if (day) header.date = *day;
         return day.has_value();
       }},
      {"seed", [&](const std::string& v) { return Number(v, header.seed); }},
      {"data", [&](const std::string& v) { return !v.empty(); }},
      {"size",
       [&](const std::string& v) {
         // "540x960" splits into "540" and "960". "540x960x2" fails, because Number gets "960x2"
         // for the height.
         size_t x = v.find('x');
         return x != std::string::npos && Number(v.substr(0, x), header.width) &&
                Number(v.substr(x + 1), header.height);
       }},
      {"frame-time", [&](const std::string& v) { return Number(v, header.frameTime); }},
      {"swipe", [&](const std::string& v) { return Number(v, header.swipeSensitivity); }},
      {"score", [&](const std::string& v) { return Number(v, header.score); }},
      {"frames", [&](const std::string& v) { return Number(v, header.frames); }},
  };
  for (const Line& line : lines) {
    const std::string* value = field(line.key);
    if (!value) return std::string("its header has no '# ") + line.key + "' line";
    if (!line.read(*value)) {
      return std::string("its header's '# ") + line.key +
             "' is malformed: " + engine::QuotedExcerpt(*value);
    }
  }
  // The loop has returned already if the "data" line is missing, so the pointer is not null here.
  header.digest = *field("data");
  return "";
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
  // The checksum is taken over header and body joined without the checksum line, which is then put
  // between them. ParseReplay has to sum the same bytes in the same order.
  const std::string content = text.str() + body;
  std::string file =
      text.str() + kChecksumKey + engine::HexDigits(engine::Fnv1a64(content)) + "\n" + body;
  // The uncompressed size decides: a text of exactly 65536 bytes is still stored plain.
  return file.size() > kReplayCompressAbove ? Gzip(file) : file;
}

// Read in place: the text is the one copy a large replay costs.
ReplayRead ParseReplay(std::string text) {
  ReplayRead read;
  if (IsGzip(text)) {
    // The limit holds while inflating, so a small file cannot unfold into an unbounded amount of
    // memory.
    Inflated inflated = Gunzip(text, kMaxReplayText);
    if (inflated.status != Inflated::Status::Ok) {
      read.status = ReplayRead::Status::Damaged;
      read.why = "its compressed data is damaged or inflates to more than " +
                 std::to_string(kMaxReplayText >> 20) + " MiB";
      return read;
    }
    text = std::move(inflated.text);
  }
  if (text.size() > kMaxReplayText) {
    read.status = ReplayRead::Status::Refused;
    read.why = "it holds more than " + std::to_string(kMaxReplayText >> 20) +
               " MiB of text, the most a replay may";
    return read;
  }
  // rfind from position 0 looks only at the start and does not scan the whole text. The newline
  // belongs to the match, so a first line that merely begins like kMagic is not taken for it.
  if (text.rfind(std::string(kMagic) + "\n", 0) != 0) {
    read.status = ReplayRead::Status::Unreadable;
    read.why = text.rfind("# fruitbox daily replay ", 0) == 0
                   ? "it is a replay of another form than this game's"
                   : "it is not a daily replay";
    return read;
  }
  // The checksum covers every byte but its own line.
  const std::string key = std::string("\n") + kChecksumKey;
  // at is the newline before the checksum line and end the newline that closes it; the search for
  // end starts one past at so as not to find at again.
  size_t at = text.find(key);
  size_t end = at == std::string::npos ? at : text.find('\n', at + 1);
  if (at == std::string::npos || end == std::string::npos) {
    read.status = ReplayRead::Status::Damaged;
    read.why = "it has no checksum";
    return read;
  }
  const std::string_view all(text);
  const std::string_view claimed = all.substr(at + key.size(), end - at - key.size());
  // The inner call sums the header up to and including the newline at at, and the outer one
  // carries that sum on over the text after end. The result equals one sum over both parts joined,
  // with no joined copy made.
  const uint64_t sum = engine::Fnv1a64(all.substr(end + 1), engine::Fnv1a64(all.substr(0, at + 1)));
  if (claimed != engine::HexDigits(sum)) {
    read.status = ReplayRead::Status::Damaged;
    read.why = "its checksum does not match its content";
    return read;
  }
  std::map<std::string, std::string> fields;
  std::istringstream lines(text.substr(0, at + 1));
  // "# seed 42" has its second space at 6, giving the key "seed" and the value "42". emplace keeps
  // the first of two lines with the same key. Lines that are no field, such as the "check it with"
  // hint, land in the map too and are never looked up.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) != 0) continue;
    size_t space = line.find(' ', 2);
    if (space == std::string::npos) continue;
    fields.emplace(line.substr(2, space - 2), line.substr(space + 1));
  }
  // A checksum that holds over a bad header: written so on purpose, or by another game.
  if (std::string why = ReadFields(fields, read.header); !why.empty()) {
    read.status = ReplayRead::Status::Refused;
    read.why = why;
    return read;
  }
  // The views all and claimed point into text and are invalid from here on; the header fields were
  // copied out before.
  text.erase(0, end + 1);
  read.body = std::move(text);
  return read;
}

std::string CheckDailyClaim(const ReplayHeader& h) {
  const uint64_t seed = DailySeed(h.date);
  if (h.seed != seed) {
    return "its seed " + std::to_string(h.seed) + " is not the seed of " + DailyDateText(h.date) +
           " (" + std::to_string(seed) + ")";
  }
  if (h.frameTime != DailyChallenge::kFrameTime) {
    return "its frame time " + engine::ShortestText(h.frameTime) + " is not the daily one, " +
           engine::ShortestText(DailyChallenge::kFrameTime);
  }
  auto side = [](int pixels) { return pixels >= kMinReplaySide && pixels <= kMaxReplaySide; };
  if (!side(h.width) || !side(h.height)) {
    return "its screen " + std::to_string(h.width) + "x" + std::to_string(h.height) +
           " is not one a daily run has (each side from " + std::to_string(kMinReplaySide) +
           " to " + std::to_string(kMaxReplaySide) + " pixels)";
  }
  // Written as "not within the range" so that a NaN, for which both comparisons are false, is
  // turned away as well.
  if (!(h.swipeSensitivity >= Settings::kMinSwipeSensitivity &&
        h.swipeSensitivity <= Settings::kMaxSwipeSensitivity)) {
    return "its swipe sensitivity " + engine::ShortestText(h.swipeSensitivity) +
           " is not one the settings have (from " +
           engine::ShortestText(Settings::kMinSwipeSensitivity) + " to " +
           engine::ShortestText(Settings::kMaxSwipeSensitivity) + ")";
  }
  if (h.score < 0) return "its score " + std::to_string(h.score) + " is below 0";
  if (h.frames < 0 || h.frames > kMaxReplayFrames) {
    return "it claims " + std::to_string(h.frames) + " frames, more than " +
           std::to_string(kMaxReplayFrames) + " (three hours), the most a replay may run";
  }
  return "";
}

ReplayCheck CheckReplayBody(const std::string& body, const std::string& fileName,
                            const ReplayHeader& header) {
  static const std::set<std::string> kInput = {"frames", "down", "up",  "touch",
                                               "focus",  "app",  "quit"};
  using Status = ReplayRead::Status;
  engine::ScriptReader reader = engine::ScriptReader::Borrowing(body, fileName, header.frameTime);
  long frames = 0;
  long events = 0;  // since the last frames
  while (std::optional<engine::ScriptCommand> command = reader.Next()) {
    // "app" is in kInput for its other events, so terminate needs a test of its own.
    const bool terminate =
        command->name == "app" && !command->args.empty() && command->args.front() == "terminate";
    if (!kInput.contains(command->name) || terminate) {
      return {Status::Unreadable, "line " + std::to_string(command->line) + ": '" + command->name +
                                      "' is not recorded input"};
    }
    if (command->name == "frames") {
      // Added up and tested at each command, so an overlong replay stops at the command that
      // crosses the limit instead of being read to its end.
      frames += static_cast<long>(command->numbers[0]);
      // Events between two "frames" commands count as one frame's: the 1000th passes, the 1001st
      // is refused.
      events = 0;
      if (frames > kMaxReplayFrames) {
        return {Status::Refused, "its input runs more than " + std::to_string(kMaxReplayFrames) +
                                     " frames (three hours), the most a replay may"};
      }
    } else if (++events > kMaxReplayEventsPerFrame) {
      return {Status::Refused, "line " + std::to_string(command->line) + ": more than " +
                                   std::to_string(kMaxReplayEventsPerFrame) +
                                   " input events in one frame, the most a replay may hold"};
    }
  }
  // The loop ends both at the end of the script and at a line the reader rejects. Asking for the
  // error first keeps a broken script from being reported as a wrong frame count.
  if (!reader.Error().empty()) return {Status::Unreadable, reader.Error()};
  if (frames != header.frames) {
    return {Status::Refused, "it claims " + std::to_string(header.frames) +
                                 " frames, its input runs " + std::to_string(frames)};
  }
  return {};
}

std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& why) {
  // The limit applies to the bytes as stored; for a compressed file ParseReplay bounds the
  // inflated text again.
  return engine::ReadWholeFile(path, &why, kMaxReplayText);
}

}  // namespace fruitbox
