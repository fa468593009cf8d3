#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/input/input_event.h"

namespace engine {
class Engine;
}

namespace fruitbox {

class StateDumper;

// Follows a script frame by frame. Before each frame the runner asks it for the input of
// that frame; commands that do not run frames (input, dump, screenshot, log) are carried
// out in order until one that runs frames, or the end.
class ScriptPlayer {
 public:
  ScriptPlayer(Script script, engine::Engine& engine, StateDumper& dumper, float frameTime);

  // Carries out commands up to the next frame and queues that frame's input. False when
  // the script is over (ended, quit, or failed).
  bool BeforeFrame();

  bool Failed() const { return !error_.empty(); }
  // "script line 7: click: no active object 'Canvas/PauseMenu/ResumeButton'".
  const std::string& Error() const { return error_; }

 private:
  struct Timed {
    int frame;  // frames from now
    engine::InputEvent event;
  };

  // Runs one command that needs no frames; false when it failed or quit.
  bool Execute(const ScriptCommand& command);
  void Queue(int frameOffset, const engine::InputEvent& event);
  int FramesFor(double seconds) const;
  void Fail(const ScriptCommand& command, const std::string& why);

  Script script_;
  engine::Engine& engine_;
  StateDumper& dumper_;
  float frameTime_;
  size_t next_ = 0;
  long framesToRun_ = 0;
  std::vector<Timed> timed_;
  bool quit_ = false;
  std::string error_;
};

}  // namespace fruitbox
