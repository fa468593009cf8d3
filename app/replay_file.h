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

// The file's bytes: the header, the checksum and body (a script ending in "quit").
std::string FormatReplay(const ReplayHeader& header, const std::string& body);

struct ReplayRead {
  enum class Status {
    Ok,
    Unreadable,  // not a daily replay at all (or not of a form this game knows)
    Damaged,     // a replay whose checksum or compressed data does not hold
  };
  Status status = Status::Ok;
  std::string why;  // when not Ok
  ReplayHeader header;
  std::string body;
};

// Reads the bytes of a replay file (compressed or not).
ReplayRead ParseReplay(const std::string& bytes);

// "" when every command of a replay's script is input as the recorder writes it (frames, down,
// up, touch, focus, app events but terminate, quit); else why not. A replay is input only:
// one that would dump, take screenshots or end the application is refused unplayed.
std::string CheckReplayInput(const engine::Script& script);

// The bytes of the file at path compressed or not, or nullopt with the reason in why.
std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& why);

}  // namespace fruitbox
