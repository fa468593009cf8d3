/*
 * Measures clips and adjusts them in place. Master derives its gain from Measure, and the fades
 * share the envelopes' cosine curve. TrimTail compares samples with an absolute level, so a gain
 * applied before it moves the cut.
 */
#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "envelope.h"
#include "filters.h"

namespace synth {

double ToDb(double amplitude) {
  // The -200 dB floor keeps Master's gain finite for a silent clip; an infinite gain times zero
  // would be NaN.
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0;
}

Levels Measure(const Clip& clip) {
  double peak = 0.0;
  double sum = 0.0;
  for (float s : clip.Samples()) {
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
    sum += static_cast<double>(s) * s;
  }
  // Loudest 100 ms window, stepped by 10 ms; a shorter clip counts as padded with silence.
  const std::size_t window = IndexOf(0.1);
  const std::size_t hop = IndexOf(0.01);
  double loudest = 0.0;
  // The begin == 0 test gives a clip shorter than the window its one pass.
  for (std::size_t begin = 0; begin == 0 || begin + window <= clip.Size(); begin += hop) {
    double energy = 0.0;
    for (std::size_t i = begin; i < std::min(begin + window, clip.Size()); ++i) {
      energy += static_cast<double>(clip[i]) * clip[i];
    }
    loudest = std::max(loudest, energy);
  }
  const double n = std::max<std::size_t>(clip.Size(), 1);
  return {ToDb(peak), ToDb(std::sqrt(sum / n)), ToDb(std::sqrt(loudest / window))};
}

void RemoveRumble(Clip& clip, double hz) {
  Biquad filter = Biquad::HighPass(hz);
  if (clip.Loops()) {
    // This pass only loads the filter with the loop's end, so the next starts as if the loop had
    // already been playing.
    for (float s : clip.Samples())
      filter.Process(s);
  }
  for (float& s : clip.Samples())
    s = static_cast<float>(filter.Process(s));
}

void Master(Clip& clip, double loudness_db, double ceiling_db) {
  const Levels levels = Measure(clip);
  // The smaller gain wins: targets of -16 and -1.5 dB on a clip at -20 loudness and -3 peak allow
  // 4 and 1.5, so 1.5 dB is applied.
  const double gain_db = std::min(loudness_db - levels.loudness_db, ceiling_db - levels.peak_db);
  const double gain = std::pow(10.0, gain_db / 20.0);
  for (float& s : clip.Samples())
    s = static_cast<float>(s * gain);
}

void FadeEdges(Clip& clip, double seconds) {
  // Capped at half the clip so that the two fades never overlap.
  const std::size_t n = std::min(IndexOf(seconds), clip.Size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const double gain = RiseCurve(static_cast<double>(i) / n, 1.0);
    clip[i] = static_cast<float>(clip[i] * gain);
    clip[clip.Size() - 1 - i] = static_cast<float>(clip[clip.Size() - 1 - i] * gain);
  }
}

void TrimTail(Clip& clip, double threshold_db, double fade) {
  const double threshold = std::pow(10.0, threshold_db / 20.0);
  std::size_t last = 0;
  for (std::size_t i = 0; i < clip.Size(); ++i) {
    if (std::fabs(clip[i]) > threshold) last = i;
  }
  const std::size_t fade_samples = IndexOf(fade);
  // Where the clip has room, the fade covers just the samples after last, which itself keeps its
  // level.
  const std::size_t size = std::min(clip.Size(), last + fade_samples + 1);
  clip.Samples().resize(size);
  for (std::size_t i = 0; i < fade_samples && i < size; ++i) {
    const double gain = RiseCurve(static_cast<double>(i) / fade_samples, 1.0);
    clip[size - 1 - i] = static_cast<float>(clip[size - 1 - i] * gain);
  }
}

void Window(Clip& clip, double begin, double end, double fade) {
  for (std::size_t i = 0; i < clip.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // With begin 1.0 and fade 0.1, the rise runs from 0.9 to 1.0 s.
    const double gain = RiseCurve(t - (begin - fade), fade) * FallCurve(t - end, fade);
    clip[i] = static_cast<float>(clip[i] * gain);
  }
}

}  // namespace synth
