/*
 * Runs frames through the engine and paces them against the performance counter. RunFrame gathers
 * input, lets the hooks see it and steps the engine; WaitForNextFrame then uses the frame time
 * RunFrame stored, so it belongs after it. Once over_ is set, no further frame runs.
 */
#include "engine/runtime/frame_loop.h"

#include <SDL.h>

#include "engine/runtime/engine.h"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, const Settings& settings, Hooks hooks)
    : engine_(engine), settings_(settings), hooks_(std::move(hooks)) {}

bool FrameLoop::RunFrame() {
  if (over_ || engine_.GetWorld().QuitRequested() ||
      (settings_.frameLimit && frames_ >= *settings_.frameLimit)) {
    // Latched, so the loop stays over even if the condition that ended it changes.
    over_ = true;
    return false;
  }
  events_.clear();
  if (settings_.windowed) events_ = engine_.PollWindowEvents();
  size_t queued = events_.size();
  if (hooks_.before && !hooks_.before(events_, queued)) {
    over_ = true;
    return false;
  }
  for (size_t i = queued; i < events_.size(); ++i)
    engine_.GetInput().Push(events_[i]);
  if (hooks_.input) hooks_.input(frames_, events_);

  const float frameTime = hooks_.frameTime ? hooks_.frameTime() : settings_.frameTime;
  if (frameTime != frameTime_) ticksPerFrame_ = 0;  // a new pace starts from now
  frameTime_ = frameTime;
  engine_.RunFrame(frameTime, settings_.windowed);
  ++frames_;
  if (hooks_.after && !hooks_.after()) over_ = true;
  return !over_;
}

void FrameLoop::WaitForNextFrame() {
  if (!settings_.windowed) return;
  if (frameTime_ <= 0) {
    engine_.WaitForNextFrame();
    return;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double now = static_cast<double>(SDL_GetPerformanceCounter());
  if (ticksPerFrame_ == 0) {
    // At 0.02 s a frame and 1,000,000 ticks a second, this is 20,000 ticks.
    ticksPerFrame_ = frameTime_ * frequency;
    nextTick_ = now + ticksPerFrame_;
  }
  if (now < nextTick_) {
    SDL_Delay(static_cast<Uint32>((nextTick_ - now) * 1000.0 / frequency));
  } else if (now > nextTick_ + 4 * ticksPerFrame_) {
    nextTick_ = now;  // fell far behind (a stall): do not race to catch up
  }
  // Counts from the due time, not from now, so one late frame does not delay those after it.
  nextTick_ += ticksPerFrame_;
}

void FrameLoop::Run() {
  while (RunFrame())
    WaitForNextFrame();
}

}  // namespace engine
