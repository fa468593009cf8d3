#include "filters.h"
#include "noise.h"
#include "sounds.h"
#include "voices.h"

namespace synth {

// A faint high tick as the pointer comes over a button.
Clip MakeHover() {
  StrikeTimbre tick;
  tick.partials = {{1.0, 1.0, 0.009}, {2.0, 0.12, 0.005}};
  tick.attack = 0.0015;
  Clip clip(StrikeLength(tick) + 0.01);
  Strike(clip, 0.0, 2350.0, 1.0, tick);
  return clip;
}

// A firmer, lower tick with a touch of contact noise for a press.
Clip MakeClick() {
  StrikeTimbre tick;
  tick.partials = {{1.0, 1.0, 0.013}, {2.41, 0.3, 0.006}};
  tick.attack = 0.001;
  Noise noise(0xc11cu);
  Clip clip(StrikeLength(tick) + 0.01);
  Strike(clip, 0.0, 1500.0, 1.0, tick);
  Burst(clip, 0.0, 0.25, 0.0005, 0.003, Biquad::BandPass(3800.0, 1.0), noise);
  return clip;
}

}  // namespace synth
