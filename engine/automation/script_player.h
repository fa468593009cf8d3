#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/input_queue.h"
#include "engine/automation/script.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

class Engine;
class StateDumper;

// Follows a script frame by frame. Before each frame the runner asks it for the input of
// that frame; commands that run no frames (input, click, dump, screenshot, log) are carried
// out in order until one that runs frames (frames, wait, hold, swipe), or the end. An input
// command's events belong to the next frame that runs; frame counts are of the fixed frame
// time, whatever the time scale.
class ScriptPlayer {
 public:
  ScriptPlayer(Script script, Engine& engine, StateDumper& dumper, float frameTime);
  // Reads the commands as it goes: a long script costs its text and no more.
  ScriptPlayer(ScriptReader reader, Engine& engine, StateDumper& dumper, float frameTime);

  // Carries out commands up to the next frame and appends that frame's input events to
  // input. False when the script is over (ended, quit, or failed): no frame is to run.
  bool BeforeFrame(std::vector<InputEvent>& input);

  bool Failed() const { return !error_.empty(); }
  // "play.txt:7: click: no object 'Canvas/PauseMenu/ResumeButton'".
  const std::string& Error() const { return error_; }

 private:
  // The next command, or nullopt at the end (or a reader's error, then failed).
  std::optional<ScriptCommand> NextCommand();
  // Runs one command; false when it failed or quit.
  bool Execute(const ScriptCommand& command);
  bool Click(const ScriptCommand& command);
  void Queue(long frameOffset, const InputEvent& event);
  // The frames a timed command runs for seconds; fails the command when they are too many.
  std::optional<long> FramesFor(const ScriptCommand& command, double seconds);
  void Fail(const ScriptCommand& command, const std::string& why);

  // A swipe in progress, made one move at a time as its frames come: a long one costs no
  // memory up front.
  struct Swipe {
    Vec2 from;
    Vec2 to;
    long moves = 0;  // one per frame after the first; the last lands on `to`
    long frame = 0;  // frames of the swipe so far
    // The event of the swipe's next frame, if it has one then.
    std::optional<InputEvent> Next();
  };

  Script script_;
  std::optional<ScriptReader> reader_;
  Engine& engine_;
  StateDumper& dumper_;
  float frameTime_;
  size_t next_ = 0;
  long framesToRun_ = 0;
  InputQueue queued_;
  std::optional<Swipe> swipe_;
  bool quit_ = false;
  std::string error_;
};

}  // namespace engine
