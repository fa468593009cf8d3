/*
 * Turns times into sample indices and sums sound into a buffer of fixed length. Mix goes through
 * Add, so both treat the clip's end alike.
 */
#include "clip.h"

#include <cmath>

namespace synth {

Clip::Clip(double seconds, bool loops) : samples_(IndexOf(seconds), 0.0f), loops_(loops) {}

void Clip::Add(std::size_t index, double value) {
  if (samples_.empty()) return;
  if (index >= samples_.size()) {
    if (!loops_) return;
    index %= samples_.size();
  }
  samples_[index] += static_cast<float>(value);
}

void Clip::Mix(const Clip& other, double gain, double at_seconds) {
  const std::size_t offset = IndexOf(at_seconds);
  for (std::size_t i = 0; i < other.Size(); ++i)
    Add(offset + i, gain * other[i]);
}

std::size_t IndexOf(double seconds) {
  // A negative time gives 0; cast to an unsigned index it would become huge.
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

}  // namespace synth
