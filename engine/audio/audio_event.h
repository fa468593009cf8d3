#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class AudioEventKind { OneShot, Play, Stop, Scheduled };

// "oneshot", "play", "stop", "scheduled": the names the state dump writes.
std::string_view AudioEventKindName(AudioEventKind kind);

// One start, stop or schedule of a sound, as the state dump lists it.
struct AudioEvent {
  int frame = 0;       // the frame loop's frame number when the call was made
  std::string source;  // the source's name
  std::string clip;    // the clip's name, empty when the source had none
  AudioEventKind kind = AudioEventKind::Play;
  float volume = 1;  // a one-shot's own factor; the source's volume for the other kinds
  float pitch = 1;   // the source's pitch
  double time = 0;   // audio clock time the sound starts at (scheduled) or of the call

  bool operator==(const AudioEvent&) const = default;
};

}  // namespace engine
