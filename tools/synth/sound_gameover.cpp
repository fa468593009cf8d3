#include "mastering.h"
#include "reverb.h"
#include "sounds.h"
#include "timbres.h"
#include "voices.h"

namespace synth {

// A gentle falling phrase, slowing down, that settles on a soft F major chord: the run is
// over, without being harsh about it.
Clip MakeGameOver() {
  struct Step {
    double at;
    double note;
  };
  constexpr Step kPhrase[] = {{0.01, 79}, {0.26, 76}, {0.53, 72}, {0.82, 69}, {1.12, 65}};

  Clip clip(2.3);
  for (const Step& step : kPhrase) {
    Strike(clip, step.at, NoteHz(step.note), 0.7, Marimba(0.42));
    Strike(clip, step.at, NoteHz(step.note + 12), 0.12, Chime(0.25));
  }
  PadTimbre pad = WarmPad();
  pad.attack = 0.15;
  pad.release = 0.55;
  for (double note : {53.0, 57.0, 60.0})
    Swell(clip, 1.08, 0.4, NoteHz(note), 0.16, pad);
  Strike(clip, 1.12, NoteHz(41), 0.35, SoftBass(0.35));

  AddReverb(clip, {.feedback = 0.8, .damping = 0.35, .wet = 0.16});
  Window(clip, -1.0, 1.9, 0.38);
  return clip;
}

}  // namespace synth
