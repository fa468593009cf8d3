/*
 * Builds second-order filters whose kinds differ only in their b terms, then runs them sample by
 * sample. Each output depends on the two inputs and outputs before it, so samples must come in
 * order, and separate signals need a Reset or a filter each.
 */
#include "filters.h"

#include <cmath>
#include <numbers>

#include "clip.h"

namespace synth {
namespace {

struct Terms {
  double cos_w;
  double alpha;
};

Terms TermsFor(double hz, double q) {
  const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 once here spares Process that division on each sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double cutoff_hz, double q) {
  const Terms t = TermsFor(cutoff_hz, q);
  const double b = 1.0 - t.cos_w;
  return Biquad(b / 2.0, b, b / 2.0, 1.0 + t.alpha, -2.0 * t.cos_w, 1.0 - t.alpha);
}

Biquad Biquad::HighPass(double cutoff_hz, double q) {
  const Terms t = TermsFor(cutoff_hz, q);
  const double b = 1.0 + t.cos_w;
  return Biquad(b / 2.0, -b, b / 2.0, 1.0 + t.alpha, -2.0 * t.cos_w, 1.0 - t.alpha);
}

Biquad Biquad::BandPass(double centre_hz, double q) {
  const Terms t = TermsFor(centre_hz, q);
  return Biquad(t.alpha, 0.0, -t.alpha, 1.0 + t.alpha, -2.0 * t.cos_w, 1.0 - t.alpha);
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values shift first; storing x earlier would lose the previous input.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace synth
