#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace fruitbox {

// Writes a session's input as a script that replays it frame for frame: before frame f
// (counting from 0) it writes "frames" for the frames since the last input, then that
// frame's events, each of which takes effect in the next frame as a script's input does.
class Recorder {
 public:
  explicit Recorder(const std::string& path);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void Write(long frame, const std::vector<engine::InputEvent>& events);
  // Runs out the frames after the last input and ends the script.
  void Finish(long frames);

 private:
  void CatchUp(long frame);

  std::FILE* file_ = nullptr;
  long written_ = 0;  // frames accounted for so far
};

// The script line of one input event ("down Space", "touch 0 moved 120 300"); empty for
// events a script cannot express (focus, quit).
std::string ScriptLineFor(const engine::InputEvent& event);

}  // namespace fruitbox
