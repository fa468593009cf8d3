#include "mastering.h"
#include "reverb.h"
#include "sounds.h"
#include "timbres.h"
#include "voices.h"

namespace synth {
namespace {

// The game seeks to kJingleStart and stops playing at kJingleEnd, so the jingle lives in
// that window alone: silent where the game starts it and faded out where it cuts it.
constexpr double kJingleStart = 7.8;
constexpr double kJingleEnd = 9.3;
constexpr double kLength = 9.8;

// Heard only when the whole clip plays: a slow swell with a quickening, rising arpeggio
// that ducks out just before the jingle lands.
Clip BuildUp() {
  Clip bus(kLength);
  PadTimbre pad = WarmPad();
  pad.attack = 5.5;
  pad.release = 0.3;
  pad.brightness = 0.15;
  pad.brightness_end = 0.55;
  for (double note : {48.0, 55.0, 62.0, 64.0, 67.0})
    Swell(bus, 0.2, 7.2, NoteHz(note), 0.1, pad);

  constexpr double kRise[] = {60, 64, 67, 72, 64, 67, 72, 76, 67, 72, 76, 79, 72, 76, 79, 84};
  double at = 3.6;
  double gap = 0.42;
  double level = 0.08;
  for (double note : kRise) {
    Strike(bus, at, NoteHz(note), level, Kalimba(0.3));
    at += gap;
    gap *= 0.9;
    level *= 1.1;
  }
  RemoveRumble(bus);
  AddReverb(bus, {.feedback = 0.82, .damping = 0.3, .wet = 0.22});
  Window(bus, -1.0, kJingleStart - 0.3, 0.28);
  return bus;
}

// A quick rising arpeggio onto a bright C major chord with a sparkle on top.
Clip Jingle() {
  Clip bus(kLength);
  const double t0 = kJingleStart + 0.003;
  constexpr double kArpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Strike(bus, t0 + 0.1 * i, NoteHz(kArpeggio[i]), 0.55, Marimba(0.3));
    Strike(bus, t0 + 0.1 * i, NoteHz(kArpeggio[i] + 12), 0.12, Chime(0.2));
  }
  const double chord = t0 + 0.42;
  for (double note : {84.0, 88.0, 91.0})
    Strike(bus, chord, NoteHz(note), 0.25, Chime(0.4));
  Strike(bus, chord, NoteHz(72), 0.45, Marimba(0.5));
  Strike(bus, chord, NoteHz(48), 0.35, SoftBass(0.45));
  PadTimbre pad = WarmPad();
  pad.attack = 0.06;
  pad.release = 0.4;
  for (double note : {60.0, 64.0, 67.0, 72.0})
    Swell(bus, chord, 0.55, NoteHz(note), 0.12, pad);
  constexpr double kSparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) {
    Strike(bus, chord + 0.12 + 0.07 * i, NoteHz(kSparkle[i]), 0.07, Chime(0.18));
  }
  RemoveRumble(bus);
  AddReverb(bus, {.feedback = 0.8, .damping = 0.35, .wet = 0.18});
  Window(bus, kJingleStart, kJingleEnd - 0.32, 0.3);
  return bus;
}

}  // namespace

Clip MakeLevelUp() {
  Clip clip(kLength);
  clip.Mix(BuildUp(), 1.0);
  clip.Mix(Jingle(), 1.0);
  return clip;
}

}  // namespace synth
