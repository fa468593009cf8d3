#pragma once

namespace engine {

// The frame clock. Physics, timed invocations, routines and tweens run on scaled time;
// a time scale of 0 stands them all still while unscaled time keeps going.
class Time {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

  // This frame's duration, scaled and unscaled, in seconds.
  float DeltaTime() const { return delta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }

  // Seconds since the first frame, scaled and unscaled.
  double Elapsed() const { return elapsed_; }
  double UnscaledElapsed() const { return unscaledElapsed_; }

  // Frames begun so far; the first frame is frame 1.
  long Frame() const { return frame_; }

  // Frames per second a windowed run aims for; headless frames ignore it.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Called once at the start of every frame by the frame loop.
  void BeginFrame(float unscaledDelta) {
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    unscaledElapsed_ += unscaledDelta;
    elapsed_ += delta_;
  }

 private:
  float scale_ = 1;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  double elapsed_ = 0;
  double unscaledElapsed_ = 0;
  long frame_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace engine
