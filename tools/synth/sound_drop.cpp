#include "reverb.h"
#include "sounds.h"
#include "voices.h"

namespace synth {

// A soft "bloop" as the fruit leaves the dropper: a bubble whose pitch rises as it closes,
// over a faint low thump.
Clip MakeDrop() {
  StrikeTimbre bubble;
  bubble.partials = {{1.0, 1.0, 0.045}, {2.0, 0.1, 0.025}};
  bubble.attack = 0.005;
  bubble.glide_from = 0.6;
  bubble.glide_time = 0.03;

  StrikeTimbre thump;
  thump.partials = {{1.0, 0.5, 0.03}};
  thump.attack = 0.004;
  thump.glide_from = 1.5;
  thump.glide_time = 0.02;

  Clip clip(0.45);
  Strike(clip, 0.0, 520.0, 1.0, bubble);
  Strike(clip, 0.0, 130.0, 1.0, thump);
  AddReverb(clip, {.feedback = 0.7, .damping = 0.5, .wet = 0.08});
  return clip;
}

}  // namespace synth
