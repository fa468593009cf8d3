#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"

namespace engine {
class Engine;
class Haptics;
class StateDumper;
}  // namespace engine

namespace fruitbox {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a script command failed, or no window (no display) or renderer
constexpr int kExitBadArguments = 2;

// The longest error line, in characters, after "fruitbox: ".
constexpr std::size_t kErrorLineLength = 300;

// Writes "fruitbox: " and message to stderr as one line: what does not print is escaped and a
// long message is cut short.
void PrintErrorLine(const std::string& message);

using FrameHook = std::function<void(engine::Engine&)>;

// One run of the game as the options say: windowed or headless, following a script,
// recording, or played by the built-in player. Open checks everything the options name before
// anything is touched and starts the engine; then each Frame is one frame of the game, called
// in a loop on the desktop (Run) or from a browser's main-loop callback. The session finishes
// (the recording's last line, the scene unloaded, the log files closed) when Finish is called
// or it is destroyed. Live from Open to Finish at one address (a browser's loop keeps a pointer).
//
// afterFrame, when given, is called after every frame (benchmarks and soak measurements read
// the engine there; it must not change the game).
class Session {
 public:
  explicit Session(Options options, FrameHook afterFrame = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // kExitOk when the frames may run; else the exit status (a bad argument is one line on
  // stderr and kExitBadArguments, with nothing in the data folder touched).
  int Open();
  // Open in two steps, for a page that gives the browser its turn between them: the checks,
  // the data folder and the game's data, then the window, its renderer and the first scene.
  int OpenData();
  int OpenWindow();
  // Between OpenData and the first frame: reads a sound the first scene uses a piece at a
  // time (see SoundClips::Preload); true once it is read.
  bool PreloadSound(std::string_view name, int frames);
  // After OpenWindow: builds the first scene now instead of in the first frame.
  void BuildScene();
  // One frame; false when the session is over (quit, the script's end or failure, --frames,
  // the built-in player's last run).
  bool Frame();
  // The state dump of the open session (a browser page hands it to its tests); null before.
  engine::StateDumper* Dumper();
  // The open session's haptics (a browser page installs its own device there); null before.
  engine::Haptics* Haptics();
  // Desktop: sleeps until the next frame is due. A browser paces the frames itself.
  void WaitForNextFrame();
  // Finishes the session once; returns the exit status.
  int Finish();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Opens a session and runs its frames to the end; returns the process's exit status.
int Run(const Options& options, const FrameHook& afterFrame = {});

}  // namespace fruitbox
