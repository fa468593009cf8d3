#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class Engine;

// The application's frames, one call at a time: a desktop calls RunFrame in a loop and waits
// between calls, a browser calls it from its main-loop callback (which paces the frames itself).
// Only the pace depends on the clock, never what a frame does.
class FrameLoop {
 public:
  struct Settings {
    bool windowed = true;            // polls the window and draws every frame
    float frameTime = 0;             // fixed seconds a frame; 0: the real time since the last
    std::optional<long> frameLimit;  // the loop is over after this many frames
  };

  // Hooks, each optional. before gets the frame's input so far (the window's events, the first
  // fromWindow of events, already in the input queue) and may append events, which are pushed
  // after it (a hook that takes the window's events back out of the queue lowers fromWindow);
  // false ends the loop without the frame. input sees every event of the frame (a recorder
  // writes them). after runs after the frame; false ends the loop. frameTime, when given,
  // decides each frame's time instead of Settings::frameTime (a run that must replay anywhere
  // steps on a fixed time even in a window).
  struct Hooks {
    std::function<bool(std::vector<InputEvent>& events, size_t& fromWindow)> before;
    std::function<void(long frame, const std::vector<InputEvent>& events)> input;
    std::function<bool()> after;
    std::function<float()> frameTime;
  };

  // Keeps a reference to engine, which must outlive the loop.
  FrameLoop(Engine& engine, const Settings& settings, Hooks hooks = {});

  // One frame: the window's events, the before hook, the input hook, Engine::RunFrame, the
  // after hook. False when the loop is over (the world asked to quit, the frame limit was
  // reached, or a hook ended it); from then on it runs no frame.
  bool RunFrame();

  // Desktop: sleeps until the next frame is due (a fixed frame time keeps that pace in real
  // time; otherwise the engine's target frame rate). Headless it returns at once.
  void WaitForNextFrame();

  // RunFrame and WaitForNextFrame until the loop is over.
  void Run();

  long Frames() const { return frames_; }

 private:
  Engine& engine_;
  Settings settings_;
  Hooks hooks_;
  std::vector<InputEvent> events_;
  long frames_ = 0;
  bool over_ = false;
  float frameTime_ = 0;       // the last frame's: fixed seconds, or 0
  double ticksPerFrame_ = 0;  // fixed pace: performance-counter ticks a frame
  double nextTick_ = 0;
};

}  // namespace engine
