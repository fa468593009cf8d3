/*
 * Turns script commands into input events and pushes each to the engine in the frame it is due.
 * BeforeFrame executes commands until one sets framesToRun_, then uses up one of those frames per
 * call. Queued events carry an offset from the next frame to run, which counts down only as frames
 * run, so they can outlast the command that queued them.
 */
#include "app/script_player.h"

#include <cmath>

#include "app/screen_rect.h"
#include "app/state_dump.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace fruitbox {

using engine::InputEvent;
using engine::TouchPhase;

ScriptPlayer::ScriptPlayer(Script script, engine::Engine& engine, StateDumper& dumper,
                           float frameTime)
    : script_(std::move(script)), engine_(engine), dumper_(dumper), frameTime_(frameTime) {}

// At a frame time of 1/60, 0.02 seconds is 1.2 frames and gives 2. Zero seconds gives 0, which is
// why hold and swipe raise the result to at least 1.
int ScriptPlayer::FramesFor(double seconds) const {
  // Rounded up to whole frames; a hair of slack so that 1.0 / (1/60) is 60, not 61.
  return static_cast<int>(std::ceil(seconds / frameTime_ - 1e-6));
}

void ScriptPlayer::Queue(int frameOffset, const InputEvent& event) {
  timed_.push_back({frameOffset, event});
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& why) {
  error_ = "script line " + std::to_string(command.line) + ": " + command.name + ": " + why;
}

bool ScriptPlayer::BeforeFrame() {
  // The end of the script is looked at only once the current frames are used up, so a final
  // "frames 10" still runs all ten. A wait of no frames falls through to the next command.
  while (framesToRun_ == 0) {
    if (quit_ || Failed() || next_ >= script_.commands.size()) return false;
    const ScriptCommand& command = script_.commands[next_++];
    if (!Execute(command)) return false;
  }
  --framesToRun_;
  // This frame's events, in the order they were queued.
  for (auto it = timed_.begin(); it != timed_.end();) {
    if (it->frame == 0) {
      engine_.GetInput().Push(it->event);
      it = timed_.erase(it);
    } else {
      --it->frame;
      ++it;
    }
  }
  return true;
}

bool ScriptPlayer::Execute(const ScriptCommand& c) {
  const std::string& name = c.name;
  // Dereferenced unchecked, as are the indexes into args and numbers below: this relies on
  // ParseScript having refused bad keys and wrong argument counts.
  auto key = [&](size_t i) { return *engine::ParseKey(c.args[i]); };
  auto point = [&](size_t i) {
    return engine::Vec2{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])};
  };

  if (name == "frames") {
    framesToRun_ = static_cast<long>(c.numbers[0]);
  } else if (name == "wait") {
    framesToRun_ = FramesFor(c.numbers[0]);
  } else if (name == "press") {
    // Runs no frames itself; two frames from later commands deliver the key down and then the key
    // up.
    Queue(0, InputEvent::KeyDown(key(0)));
    Queue(1, InputEvent::KeyUp(key(0)));
  } else if (name == "down") {
    Queue(0, InputEvent::KeyDown(key(0)));
  } else if (name == "up") {
    Queue(0, InputEvent::KeyUp(key(0)));
  } else if (name == "hold") {
    // Down in the next frame, held for S seconds of frames, up in the frame after them.
    int n = std::max(1, FramesFor(c.numbers[0]));
    Queue(0, InputEvent::KeyDown(key(0)));
    Queue(n, InputEvent::KeyUp(key(0)));
    // With n = 3 the key goes down in frame 0 and up in frame 3, so four frames must run before
    // the next command.
    framesToRun_ = n + 1;
  } else if (name == "touch") {
    auto phase = static_cast<TouchPhase>(static_cast<int>(c.numbers[1]));
    Queue(0, InputEvent::Touch(static_cast<int>(c.numbers[0]), phase, point(2)));
  } else if (name == "tap") {
    Queue(0, InputEvent::Touch(0, TouchPhase::Began, point(0)));
    Queue(1, InputEvent::Touch(0, TouchPhase::Ended, point(0)));
  } else if (name == "swipe") {
    // Begins at the first point, one move per frame for S seconds (the last lands on the
    // second point), ends there in the frame after.
    engine::Vec2 from = point(0);
    engine::Vec2 to = point(2);
    int n = std::max(1, FramesFor(c.numbers[4]));
    Queue(0, InputEvent::Touch(0, TouchPhase::Began, from));
    // With n = 4 the moves fall in frames 1 to 4 at t = 0.25, 0.5, 0.75 and 1; the start is frame
    // 0 and the end frame 5, six frames in all.
    for (int i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      Queue(i, InputEvent::Touch(0, TouchPhase::Moved, from + (to - from) * t));
    }
    Queue(n + 1, InputEvent::Touch(0, TouchPhase::Ended, to));
    framesToRun_ = n + 2;
  } else if (name == "click") {
    engine::Scene* scene = engine_.GetWorld().ActiveScene();
    engine::SceneObject* target = scene ? scene->Find(c.args[0]) : nullptr;
    if (!target) {
      Fail(c, "no object '" + c.args[0] + "'");
      return false;
    }
    if (!target->ActiveInHierarchy()) {
      Fail(c, "'" + c.args[0] + "' is not active");
      return false;
    }
    auto rect = ScreenRectOf(engine_, *target);
    if (!rect) {
      Fail(c, "'" + c.args[0] + "' has no rectangle on screen");
      return false;
    }
    // Fixed when the command executes: both touches use this point even if the object moves
    // between them.
    engine::Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};
    Queue(0, InputEvent::Touch(0, TouchPhase::Began, centre));
    Queue(1, InputEvent::Touch(0, TouchPhase::Ended, centre));
  } else if (name == "dump") {
    std::string why;
    // Written at once, between frames, so input queued by the commands just before has not reached
    // the engine yet.
    if (!dumper_.Write(c.args[0], &why)) {
      Fail(c, why);
      return false;
    }
  } else if (name == "screenshot") {
    if (!engine_.Screenshot(c.args[0])) {
      Fail(c, "cannot write '" + c.args[0] + "'");
      return false;
    }
  } else if (name == "log") {
    engine::Log::Info(c.args[0]);
  } else if (name == "quit") {
    // Leaves error_ empty, so Failed tells a quit from a failure; the flag also keeps later
    // BeforeFrame calls from going on with the script.
    quit_ = true;
    return false;
  }
  return true;
}

}  // namespace fruitbox
