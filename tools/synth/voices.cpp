/*
 * Synthesises notes and noise bursts sample by sample and adds them to a clip, so overlapping
 * sounds sum. Strike sums decaying sine partials, Swell sums steady harmonics on two detuned
 * voices, and Burst shapes filtered noise. Each works out its full length first, then runs an
 * envelope over that many samples from the start time.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "envelope.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRelease = 0.008;
// ln(10^3): an exponential decay is 60 dB down after this many time constants.
constexpr double kDecaysTo60Db = 6.91;

}  // namespace

double StrikeLength(const StrikeTimbre& timbre) {
  double longest = 0.0;
  for (const Partial& p : timbre.partials)
    longest = std::max(longest, p.decay);
  // The slowest partial decides the length: attack 0.004 and decay 0.38 give 0.004 + 2.626 +
  // 0.008, about 2.64 s.
  return timbre.attack + longest * kDecaysTo60Db + kRelease;
}

void Strike(Clip& clip, double start, double hz, double level, const StrikeTimbre& timbre) {
  const double end = StrikeLength(timbre);
  const std::size_t first = IndexOf(start);
  const std::size_t count = IndexOf(end);
  const double nyquist_guard = 0.45 * kSampleRate;
  for (const Partial& p : timbre.partials) {
    // Tests the highest pitch the partial reaches, which is its start when gliding down, to keep
    // it from aliasing. Partials need not be sorted by ratio, so later ones are still tried.
    if (hz * p.ratio * std::max(1.0, timbre.glide_from) >= nyquist_guard) continue;
    // Decays advance by a constant factor per sample rather than an exp() each.
    const double decay_step = std::exp(-1.0 / (p.decay * kSampleRate));
    const double glide_step = std::exp(-1.0 / (timbre.glide_time * kSampleRate));
    double decay = 1.0;
    // The glide is kept as an offset from the final pitch, so it can decay to zero: glide_from 2.0
    // starts at 1.0 and reaches about 0.37 after one glide_time.
    double glide = timbre.glide_from - 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double env =
          RiseCurve(t, timbre.attack) * decay * FallCurve(t - (end - kRelease), kRelease);
      clip.Add(first + i, level * p.level * env * std::sin(phase));
      phase += kTwoPi * hz * p.ratio * (1.0 + glide) / kSampleRate;
      // One subtraction is enough, because the guard above keeps each step below half a turn.
      if (phase > kTwoPi) phase -= kTwoPi;
      decay *= decay_step;
      glide *= glide_step;
    }
  }
}

void Swell(Clip& clip, double start, double hold, double hz, double level,
           const PadTimbre& timbre) {
  // The attack falls within hold and does not lengthen the note.
  const double end = hold + timbre.release;
  const std::size_t first = IndexOf(start);
  const std::size_t count = IndexOf(end);
  // Six cents gives a factor of about 1.0035, so a 440 Hz note sounds at roughly 441.5 and 438.5
  // Hz and beats about three times a second.
  const double detune = std::pow(2.0, timbre.detune_cents / 1200.0);
  const double bright_end = timbre.brightness_end < 0.0 ? timbre.brightness : timbre.brightness_end;
  for (int k = 1; k <= timbre.harmonics; ++k) {
    // Harmonics rise with k, so once one is too high the rest are too.
    if (hz * k * detune >= 0.45 * kSampleRate) break;
    for (int voice = 0; voice < 2; ++voice) {
      const double f = hz * k * (voice == 0 ? detune : 1.0 / detune);
      // Spread starting phases so the voices do not start in step.
      double phase = 0.37 * k + 1.9 * voice;
      // With brightness 0.42 the third harmonic weighs 0.42^2 / 3, about 0.059 of the fundamental.
      const double harmonic_start = std::pow(timbre.brightness, k - 1) / k;
      const double harmonic_end = std::pow(bright_end, k - 1) / k;
      for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double harmonic = harmonic_start + (harmonic_end - harmonic_start) * (t / end);
        const double env = HoldEnvelope(t, timbre.attack, hold, timbre.release);
        clip.Add(first + i, 0.5 * level * harmonic * env * std::sin(phase));
        phase += kTwoPi * f / kSampleRate;
        if (phase > kTwoPi) phase -= kTwoPi;
      }
    }
  }
}

// The filter is taken by value, so its state starts afresh for each burst, while the shared noise
// source advances by one draw per sample.
void Burst(Clip& clip, double start, double level, double attack, double decay, Biquad filter,
           Noise& noise) {
  const double end = attack + decay * kDecaysTo60Db + kRelease;
  const std::size_t first = IndexOf(start);
  const std::size_t count = IndexOf(end);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = StrikeEnvelope(t, attack, decay, end, kRelease);
    clip.Add(first + i, level * env * filter.Process(noise.Next()));
  }
}

double NoteHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace synth
