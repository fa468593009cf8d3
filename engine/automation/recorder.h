#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Writes a session's input as a script that replays it frame for frame: before the input of
// frame f (counting from 0) it writes "frames" for the frames since the last input, then
// that frame's events in the order they reached the input queue; in a script each of them
// takes effect in the next frame, which is frame f again. The file is flushed after every
// frame with input, so a session that ends badly keeps what it had.
class Recorder {
 public:
  // Opens path for writing; header lines (comments) say how to replay it.
  Recorder(const std::string& path, const std::vector<std::string>& header);
  // Keeps the script in memory (Text) instead of a file, with no header.
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool IsOpen() const { return file_ != nullptr || inMemory_; }
  // The script so far, of a recorder kept in memory.
  const std::string& Text() const { return text_; }
  // The frames accounted for so far.
  long Frames() const { return written_; }
  // The events pushed before frame `frame` runs.
  void Write(long frame, const std::vector<InputEvent>& events);
  // Runs out the frames after the last input and ends the script.
  void Finish(long frames);

 private:
  void CatchUp(long frame);
  void Emit(const std::string& line);
  void Flush();

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  std::string text_;
  long written_ = 0;  // frames accounted for so far
};

// The script line of one input event ("down Space", "touch 0 moved 120 300", "focus lost");
// empty for events a script cannot express (quit).
std::string ScriptLineFor(const InputEvent& event);

}  // namespace engine
