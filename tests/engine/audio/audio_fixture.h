#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"

namespace engine::test {

// A clip whose every sample is `level`.
inline ClipRef ConstantClip(const char* name, float level, int frames) {
  return MakeClip(name, std::vector<float>(frames, level), 1);
}

// A mono clip rising from `from` by `step` per frame, so that a mixed sample tells which
// clip frame (or point between two frames) it came from.
inline ClipRef RampClip(const char* name, int frames, float from = 0.1f, float step = 0.001f) {
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i)
    samples[i] = from + step * static_cast<float>(i);
  return MakeClip(name, std::move(samples), 1);
}

// Mixes `frames` in blocks of `block`, as the audio device would, and returns the left side.
inline std::vector<float> MixLeft(Mixer& mixer, int frames, int block = 256) {
  std::vector<float> left;
  std::vector<float> buffer;
  while (frames > 0) {
    const int n = frames < block ? frames : block;
    buffer.resize(2 * static_cast<size_t>(n));
    mixer.Mix(buffer.data(), n);
    for (int i = 0; i < n; ++i)
      left.push_back(buffer[2 * i]);
    frames -= n;
  }
  return left;
}

inline int CountSounding(const std::vector<float>& samples) {
  int count = 0;
  for (float s : samples)
    count += s != 0.0f;
  return count;
}

}  // namespace engine::test
