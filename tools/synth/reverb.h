#pragma once

#include "clip.h"

namespace synth {

struct ReverbSettings {
  double feedback = 0.80;  // longer tail when higher; below 1
  double damping = 0.35;   // how fast the highs of the tail fade
  double wet = 0.15;       // level of the tail added to the dry sound
};

// Adds a small room's tail to the clip in place (parallel combs into allpasses). A looping
// clip is run through twice and the second pass kept, so the tail of its end sounds over its
// start; a one-shot must already have room for the tail at its end.
void AddReverb(Clip& clip, const ReverbSettings& settings);

}  // namespace synth
