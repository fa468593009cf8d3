#pragma once

#include <cstddef>
#include <vector>

namespace synth {

constexpr int kSampleRate = 48000;  // the mixer's rate: the game loads the clips without converting

// A mono sound being rendered, in floating point at kSampleRate. A looping clip wraps
// anything written past its end round to its start, so notes ringing over the loop point
// continue seamlessly into the next pass.
class Clip {
 public:
  explicit Clip(double seconds, bool loops = false);

  std::size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  bool Loops() const { return loops_; }

  // Adds value at a sample index; past the end it wraps (looping) or is dropped.
  void Add(std::size_t index, double value);
  // Adds other, scaled by gain, starting at a time in seconds.
  void Mix(const Clip& other, double gain, double at_seconds = 0.0);

  float& operator[](std::size_t index) { return samples_[index]; }
  float operator[](std::size_t index) const { return samples_[index]; }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// Sample index of a time in seconds (rounded to the nearest sample).
std::size_t IndexOf(double seconds);

}  // namespace synth
