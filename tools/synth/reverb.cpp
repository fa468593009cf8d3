/*
 * Feeds each dry sample to the combs side by side, sums their outputs and sends the sum through
 * the allpasses in turn, then adds the result to the dry sound. The delay lines are built anew for
 * each AddReverb call and keep their contents between its passes.
 */
#include "reverb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace synth {
namespace {

class Comb {
 public:
  Comb(std::size_t length, double feedback, double damping)
      : buffer_(length, 0.0), feedback_(feedback), damping_(damping) {}

  double Process(double x) {
    // Reading the slot before overwriting it makes the delay exactly length samples.
    const double y = buffer_[index_];
    // A one-pole low-pass inside the feedback loop, so the echo loses more of its highs on each
    // trip round.
    store_ = y * (1.0 - damping_) + store_ * damping_;
    buffer_[index_] = x + store_ * feedback_;
    index_ = (index_ + 1) % buffer_.size();
    return y;
  }

 private:
  std::vector<double> buffer_;
  double feedback_;
  double damping_;
  double store_ = 0.0;
  std::size_t index_ = 0;
};

class Allpass {
 public:
  explicit Allpass(std::size_t length) : buffer_(length, 0.0) {}

  double Process(double x) {
    const double delayed = buffer_[index_];
    buffer_[index_] = x + delayed * 0.5;
    index_ = (index_ + 1) % buffer_.size();
    return delayed - x;
  }

 private:
  std::vector<double> buffer_;
  std::size_t index_ = 0;
};

// Mutually prime delay lengths in samples at 44.1 kHz.
constexpr std::array<std::size_t, 6> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<std::size_t, 3> kAllpassLengths = {556, 441, 341};

}  // namespace

void AddReverb(Clip& clip, const ReverbSettings& settings) {
  std::vector<Comb> combs;
  for (std::size_t length : kCombLengths)
    combs.emplace_back(length, settings.feedback, settings.damping);
  std::vector<Allpass> allpasses;
  for (std::size_t length : kAllpassLengths)
    allpasses.emplace_back(length);

  const std::vector<float> dry = clip.Samples();
  const int passes = clip.Loops() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // A loop's first pass only fills the delay lines with the tail of its end; output is written
    // in the last pass.
    const bool keep = pass == passes - 1;
    for (std::size_t i = 0; i < dry.size(); ++i) {
      // Splitting the input by the number of combs keeps their sum from growing with that number.
      const double x = dry[i] * (1.0 / kCombLengths.size());
      double y = 0.0;
      for (Comb& comb : combs)
        y += comb.Process(x);
      for (Allpass& allpass : allpasses)
        y = allpass.Process(y);
      if (keep) clip[i] = static_cast<float>(dry[i] + settings.wet * y);
    }
  }
}

}  // namespace synth
