#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/automation/script.h"
#include "game/Scripts/Model/DailyDate.h"

namespace fruitbox {

// A daily run's replay: a header of "# key value" comment lines, then the run's input as an
// automation script. A checksum line covers everything else in the file, so that damage is
// found; the checksum is no signature (anyone can recompute it). A replay larger than
// kReplayCompressAbove is stored gzip-compressed.
struct ReplayHeader {
  std::string version;  // of the game that recorded it
  DailyDate date;
  uint64_t seed = 0;
  std::string digest;  // of the data assets it ran on
  int width = 540;
  int height = 960;
  float frameTime = 1.0f / 60.0f;
  float swipeSensitivity = 0.09f;
  int score = 0;    // claimed: the score at the end of the input
  long frames = 0;  // claimed: the frames the input runs
};

inline constexpr std::size_t kReplayCompressAbove = 64 * 1024;

// The most a daily replay may hold, bounds no real run reaches: three hours of play at the
// daily frame time; 40 MiB of text (a finger moving in every one of those frames writes
// about 25 MiB); 1,000 input events in one frame (ten fingers and every key make a few dozen).
// A replay over them is refused before a frame of it plays.
inline constexpr long kMaxReplayFrames = 3L * 60 * 60 * 60;
inline constexpr std::size_t kMaxReplayText = std::size_t{40} << 20;
inline constexpr long kMaxReplayEventsPerFrame = 1000;

// The screens and sensitivities a daily run can have: each side of the screen a whole number
// of pixels from 240 to 4096 (a small phone to a 4K screen, either way up), a swipe
// sensitivity within the settings' range.
inline constexpr int kMinReplaySide = 240;
inline constexpr int kMaxReplaySide = 4096;

// The file's bytes: the header, the checksum and body (a script ending in "quit").
std::string FormatReplay(const ReplayHeader& header, const std::string& body);

struct ReplayRead {
  enum class Status {
    Ok,
    Unreadable,  // not a daily replay at all (or not of a form this game knows)
    Damaged,     // a replay whose checksum or compressed data does not hold
    Refused,     // whole, but what its header claims cannot be (a missing or malformed line)
  };
  Status status = Status::Ok;
  std::string why;  // when not Ok
  ReplayHeader header;
  std::string body;
};

// Reads the bytes of a replay file (compressed or not). A Refused read still has the header's
// version when the file names one, so that a replay of another build is told as such.
ReplayRead ParseReplay(std::string bytes);

// "" when the header claims a daily run this game can have played: the date's seed, the daily
// frame time exactly, a screen and swipe sensitivity within the bounds above, a score and
// frames from 0 (frames at most kMaxReplayFrames); else the one thing wrong.
std::string CheckDailyClaim(const ReplayHeader& header);

// The replay's input read through once, keeping no command (fileName names it in errors).
// Unreadable: a line that is no script, or a command that is not input as the recorder
// writes it (frames, down, up, touch, focus, app events but terminate, quit): a replay is
// input only, and one that would dump, take screenshots or end the application is refused
// unplayed. Refused: more frames, or more events in a frame, than the bounds above, or other
// frames than the header claims.
struct ReplayCheck {
  ReplayRead::Status status = ReplayRead::Status::Ok;
  std::string why;
};
ReplayCheck CheckReplayBody(const std::string& body, const std::string& fileName,
                            const ReplayHeader& header);

// The bytes of the file at path compressed or not, or nullopt with the reason in why.
std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& why);

}  // namespace fruitbox
