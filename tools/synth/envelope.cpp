/*
 * Computes gains from 0 to 1 out of half-cosine ramps; both note envelopes multiply a rise by a
 * fall.
 */
#include "envelope.h"

#include <cmath>
#include <numbers>

namespace synth {

double RiseCurve(double t, double length) {
  if (t <= 0.0) return 0.0;
  // Also catches a length of 0 before the division below.
  if (t >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

double FallCurve(double t, double length) {
  return 1.0 - RiseCurve(t, length);
}

double StrikeEnvelope(double t, double attack, double decay, double end, double release) {
  if (t <= 0.0 || t >= end) return 0.0;
  // With end 1.0 and release 0.2, the fall starts at t = 0.8.
  return RiseCurve(t, attack) * std::exp(-t / decay) * FallCurve(t - (end - release), release);
}

double HoldEnvelope(double t, double attack, double release_at, double release) {
  return RiseCurve(t, attack) * FallCurve(t - release_at, release);
}

}  // namespace synth
