#include "mastering.h"
#include "reverb.h"
#include "sounds.h"
#include "timbres.h"
#include "voices.h"

namespace synth {

// A bright rising run that lands on a ringing C major chord: a new best score, heard after
// the game-over phrase has settled.
Clip MakeNewBest() {
  struct Step {
    double at;
    double note;
  };
  constexpr Step kRun[] = {{0.01, 72}, {0.09, 76}, {0.17, 79}, {0.25, 84}};

  Clip clip(1.6);
  for (const Step& step : kRun) {
    Strike(clip, step.at, NoteHz(step.note), 0.55, Kalimba(0.3));
    Strike(clip, step.at, NoteHz(step.note + 12), 0.18, Chime(0.35));
  }
  for (double note : {72.0, 76.0, 79.0, 84.0})
    Strike(clip, 0.36, NoteHz(note), 0.3, Chime(0.9));
  PadTimbre pad = WarmPad();
  pad.attack = 0.05;
  pad.release = 0.5;
  for (double note : {60.0, 64.0, 67.0})
    Swell(clip, 0.34, 0.35, NoteHz(note), 0.12, pad);

  AddReverb(clip, {.feedback = 0.78, .damping = 0.3, .wet = 0.18});
  Window(clip, -1.0, 1.3, 0.3);
  return clip;
}

}  // namespace synth
