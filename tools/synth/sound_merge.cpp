#include "reverb.h"
#include "sounds.h"
#include "timbres.h"
#include "voices.h"

namespace synth {

// A bright pop into a short chime. The game raises its pitch for bigger fruits (up to about
// twice), so the chime sits at G5 to stay pleasant at the top.
Clip MakeMerge() {
  StrikeTimbre pop;
  pop.partials = {{1.0, 1.0, 0.012}};
  pop.attack = 0.0015;
  pop.glide_from = 0.55;
  pop.glide_time = 0.006;

  Clip clip(1.0);
  Strike(clip, 0.0, 1400.0, 0.55, pop);
  Strike(clip, 0.008, NoteHz(79), 0.8, Chime(0.14));
  Strike(clip, 0.04, NoteHz(86), 0.25, Chime(0.09));
  AddReverb(clip, {.feedback = 0.76, .damping = 0.4, .wet = 0.12});
  return clip;
}

}  // namespace synth
