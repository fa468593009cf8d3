#pragma once

namespace synth {

// A second-order filter (the usual audio-cookbook biquads), processing one sample at a time.
class Biquad {
 public:
  static Biquad LowPass(double cutoff_hz, double q = 0.7071);
  static Biquad HighPass(double cutoff_hz, double q = 0.7071);
  static Biquad BandPass(double centre_hz, double q);

  double Process(double x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace synth
