/*
 * Turns input events into script lines, with the time between them written as frames commands.
 * Write and Finish bring written_ up to the given frame through CatchUp, and Emit appends each
 * line to the file or to text_. Frame numbers must not go down from call to call. Input at frames
 * 0 and 3 followed by Finish(10) gives the first input, "frames 3", the second input, "frames 7"
 * and "quit".
 */
#include "engine/automation/recorder.h"

#include <algorithm>

#include "engine/automation/script.h"
#include "engine/core/text_excerpt.h"
#include "engine/input/key.h"

namespace engine {

Recorder::Recorder(const std::string& path, const std::vector<std::string>& header)
    : file_(std::fopen(path.c_str(), "wb")) {
  // IsOpen then stays false and Write and Finish return early, which is what lets Emit use file_
  // unchecked.
  if (!file_) return;
  // A line break in a header line (a path from the command line) would end the comment.
  for (const std::string& line : header)
    std::fprintf(file_, "# %s\n", TextExcerpt(line, std::string::npos).c_str());
  std::fflush(file_);
}

Recorder::Recorder() : inMemory_(true) {}

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

// The words here have to match the command grammar in script.cpp, or a recording would not parse.
std::string ScriptLineFor(const InputEvent& event) {
  using Type = InputEvent::Type;
  // %.9g reads back to the same float.
  auto coord = [](float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return std::string(buffer);
  };
  switch (event.type) {
    case Type::KeyDown:
      return "down " + std::string(KeyName(event.key));
    case Type::KeyUp:
      return "up " + std::string(KeyName(event.key));
    case Type::Touch:
      return "touch " + std::to_string(event.fingerId) + " " +
             std::string(TouchPhaseName(event.phase)) + " " + coord(event.position.x) + " " +
             coord(event.position.y);
    case Type::FocusLost:
      return "focus lost";
    case Type::FocusGained:
      return "focus gained";
    case Type::Background:
      return "app background";
    case Type::Foreground:
      return "app foreground";
    case Type::LowMemory:
      return "app lowmemory";
    case Type::Terminate:
      return "app terminate";
    case Type::Quit:
      return "";
  }
  return "";
}

void Recorder::Emit(const std::string& line) {
  if (inMemory_) {
    text_ += line;
    text_ += '\n';
  } else {
    std::fprintf(file_, "%s\n", line.c_str());
  }
}

void Recorder::Flush() {
  if (file_) std::fflush(file_);
}

void Recorder::CatchUp(long frame) {
  // A long idle stretch is split into commands a script may hold.
  while (frame > written_) {
    // If the limit were 100, a gap of 250 would become 100, 100 and 50.
    long frames = std::min(frame - written_, kMaxCommandFrames);
    Emit("frames " + std::to_string(frames));
    written_ += frames;
  }
  written_ = frame;
}

void Recorder::Write(long frame, const std::vector<InputEvent>& events) {
  if (!IsOpen()) return;
  bool any = false;
  for (const auto& event : events) {
    std::string line = ScriptLineFor(event);
    if (line.empty()) continue;
    // Only a frame with a line to write catches up. A frame holding nothing but a quit leaves
    // written_ alone, so its time goes into the next frames command.
    if (!any) CatchUp(frame);
    any = true;
    Emit(line);
  }
  if (any) Flush();
}

void Recorder::Finish(long frames) {
  if (!IsOpen()) return;
  CatchUp(frames);
  Emit("quit");
  Flush();
}

}  // namespace engine
