#include "engine/automation/script_player.h"

#include <algorithm>

#include "engine/automation/screen_rect.h"
#include "engine/automation/state_dump.h"
#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/runtime/engine.h"

namespace engine {

ScriptPlayer::ScriptPlayer(Script script, Engine& engine, StateDumper& dumper, float frameTime)
    : script_(std::move(script)), engine_(engine), dumper_(dumper), frameTime_(frameTime) {}

ScriptPlayer::ScriptPlayer(ScriptReader reader, Engine& engine, StateDumper& dumper,
                           float frameTime)
    : engine_(engine), dumper_(dumper), frameTime_(frameTime) {
  script_.fileName = reader.FileName();
  reader_.emplace(std::move(reader));
}

std::optional<ScriptCommand> ScriptPlayer::NextCommand() {
  if (!reader_) {
    if (next_ >= script_.commands.size()) return std::nullopt;
    return script_.commands[next_++];
  }
  std::optional<ScriptCommand> command = reader_->Next();
  if (!command && !reader_->Error().empty()) error_ = reader_->Error();
  return command;
}

std::optional<long> ScriptPlayer::FramesFor(const ScriptCommand& command, double seconds) {
  std::optional<long> frames = FramesForSeconds(seconds, frameTime_);
  // Checked when the script was read for this frame time; a script read for another is
  // stopped here rather than run for ever.
  if (!frames) Fail(command, "more than " + std::to_string(kMaxCommandFrames) + " frames");
  return frames;
}

void ScriptPlayer::Queue(long frameOffset, const InputEvent& event) {
  queued_.Add(frameOffset, event);
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& why) {
  error_ = TextExcerpt(script_.fileName) + ":" + std::to_string(command.line) + ": " +
           command.name + ": " + why;
}

bool ScriptPlayer::BeforeFrame(std::vector<InputEvent>& input) {
  while (framesToRun_ == 0) {
    if (quit_ || Failed()) return false;
    std::optional<ScriptCommand> command = NextCommand();
    if (!command || !Execute(*command)) return false;
  }
  --framesToRun_;
  // This frame's events, in the order they were queued; a swipe's come after the others,
  // which were all queued before it.
  queued_.TakeDue(input);
  if (swipe_) {
    if (std::optional<InputEvent> event = swipe_->Next()) input.push_back(*event);
    if (swipe_->frame > swipe_->moves + 1) swipe_.reset();
  }
  return true;
}

std::optional<InputEvent> ScriptPlayer::Swipe::Next() {
  const long i = frame++;
  if (i == 0) return InputEvent::Touch(0, TouchPhase::Began, from);
  if (i <= moves) {
    float t = static_cast<float>(i) / static_cast<float>(moves);
    return InputEvent::Touch(0, TouchPhase::Moved, i == moves ? to : from + (to - from) * t);
  }
  if (i == moves + 1) return InputEvent::Touch(0, TouchPhase::Ended, to);
  return std::nullopt;
}

bool ScriptPlayer::Click(const ScriptCommand& c) {
  const std::string& target = c.args[0];
  const std::string quoted = QuotedExcerpt(target);
  Scene* scene = engine_.GetWorld().ActiveScene();
  SceneObject* object = scene ? scene->Find(target) : nullptr;
  if (!object && scene && target.find('/') == std::string::npos) {
    // A bare name finds only active objects; say so when an inactive one has it.
    bool inactive = false;
    scene->ForEachObject([&](SceneObject& o) { inactive = inactive || o.Name() == target; });
    if (inactive) {
      Fail(c, quoted + " is not active");
      return false;
    }
  }
  if (!object) {
    Fail(c, "no object " + quoted + " in scene '" + engine_.GetWorld().ActiveSceneName() + "'");
    return false;
  }
  if (!object->ActiveInHierarchy()) {
    Fail(c, quoted + " is not active");
    return false;
  }
  std::optional<FloatRect> rect = ScreenRectOf(engine_, *object);
  if (!rect) {
    Fail(c, quoted + " has no rectangle on screen");
    return false;
  }
  // A tap at its centre, through the input path: whatever covers it there gets the tap.
  Queue(0, InputEvent::Touch(0, TouchPhase::Began, rect->Center()));
  Queue(1, InputEvent::Touch(0, TouchPhase::Ended, rect->Center()));
  return true;
}

bool ScriptPlayer::Execute(const ScriptCommand& c) {
  const std::string& name = c.name;
  auto point = [&](size_t i) {
    return Vec2{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])};
  };

  if (name == "frames") {
    framesToRun_ = static_cast<long>(c.numbers[0]);
  } else if (name == "wait") {
    std::optional<long> n = FramesFor(c, c.numbers[0]);
    if (!n) return false;
    framesToRun_ = *n;
  } else if (name == "press") {
    Queue(0, InputEvent::KeyDown(*c.key));
    Queue(1, InputEvent::KeyUp(*c.key));
  } else if (name == "down") {
    Queue(0, InputEvent::KeyDown(*c.key));
  } else if (name == "up") {
    Queue(0, InputEvent::KeyUp(*c.key));
  } else if (name == "hold") {
    // Down in the next frame, held through S seconds of frames, up in the frame after them.
    std::optional<long> frames = FramesFor(c, c.numbers[0]);
    if (!frames) return false;
    long n = std::max(1L, *frames);
    Queue(0, InputEvent::KeyDown(*c.key));
    Queue(n, InputEvent::KeyUp(*c.key));
    framesToRun_ = n + 1;
  } else if (name == "touch") {
    auto phase = static_cast<TouchPhase>(static_cast<int>(c.numbers[1]));
    Queue(0, InputEvent::Touch(static_cast<int>(c.numbers[0]), phase, point(2)));
  } else if (name == "tap") {
    Queue(0, InputEvent::Touch(0, TouchPhase::Began, point(0)));
    Queue(1, InputEvent::Touch(0, TouchPhase::Ended, point(0)));
  } else if (name == "swipe") {
    // Begins at the first point, moves once a frame for S seconds (the last move lands on the
    // second point), ends there in the frame after.
    std::optional<long> frames = FramesFor(c, c.numbers[4]);
    if (!frames) return false;
    long n = std::max(1L, *frames);
    swipe_ = Swipe{.from = point(0), .to = point(2), .moves = n};
    framesToRun_ = n + 2;
  } else if (name == "click") {
    return Click(c);
  } else if (name == "dump") {
    std::string why;
    if (!dumper_.Write(c.args[0], &why)) {
      Fail(c, why);
      return false;
    }
  } else if (name == "screenshot") {
    if (!engine_.Screenshot(c.args[0])) {
      Fail(c, "cannot write " + QuotedExcerpt(c.args[0]));
      return false;
    }
  } else if (name == "log") {
    Log::Info(c.args[0]);
  } else if (name == "focus") {
    Queue(0, c.args[0] == "lost" ? InputEvent::FocusLost() : InputEvent::FocusGained());
  } else if (name == "app") {
    // The same events the window's pump makes of SDL's, so they take the same path.
    if (c.args[0] == "focus") {
      Queue(0, c.args[1] == "lost" ? InputEvent::FocusLost() : InputEvent::FocusGained());
    } else {
      Queue(0, InputEvent::Of(*AppEventType(c.args[0])));
    }
  } else if (name == "quit") {
    quit_ = true;
    return false;
  }
  return true;
}

}  // namespace engine
