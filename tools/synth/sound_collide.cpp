#include <array>

#include "filters.h"
#include "noise.h"
#include "sounds.h"
#include "voices.h"

namespace synth {
namespace {

struct Knock {
  double hz;
  StrikeTimbre body;
  double tap_hz;  // centre of the noise tap of the contact
  double tap_level;
};

// Kept short: a collision sound blocks the next one for as long as its clip lasts.
const std::array<Knock, 3>& Knocks() {
  static const std::array<Knock, 3> knocks = {
      // A small wooden block.
      Knock{410.0,
            {{{1.0, 1.0, 0.022}, {2.57, 0.4, 0.014}, {4.21, 0.2, 0.009}, {6.1, 0.08, 0.006}},
             0.0015,
             1.0,
             0.01},
            1900.0,
            0.2},
      // A soft body: a round bop that sags in pitch as it squashes.
      Knock{230.0, {{{1.0, 1.0, 0.03}, {2.1, 0.18, 0.014}}, 0.003, 1.3, 0.012}, 800.0, 0.12},
      // A hollow, higher tok.
      Knock{600.0,
            {{{1.0, 1.0, 0.018}, {1.83, 0.3, 0.012}, {3.32, 0.12, 0.007}}, 0.0015, 1.0, 0.01},
            2600.0,
            0.15},
  };
  return knocks;
}

}  // namespace

Clip MakeCollide(int variant) {
  const Knock& knock = Knocks().at(static_cast<std::size_t>(variant - 1));
  Noise noise(0x5eed0000u + static_cast<unsigned>(variant));
  Clip clip(StrikeLength(knock.body) + 0.01);
  Strike(clip, 0.0, knock.hz, 1.0, knock.body);
  Burst(clip, 0.0, knock.tap_level, 0.0008, 0.004, Biquad::BandPass(knock.tap_hz, 1.2), noise);
  return clip;
}

}  // namespace synth
