/*
 * Renders an eight-bar backing track into one looping clip. Chord and melody tables are placed on
 * a grid of eighth notes, which At turns into seconds; MakeMusic layers pad, bass, arpeggio and
 * melody bar by bar, then Drums adds percussion. One seeded noise source drives both the small
 * level variations and the drum bursts, so reordering or adding layers changes the noise that
 * later ones receive. Rumble removal and reverb run last, over the whole mix.
 */
#include <vector>

#include "filters.h"
#include "mastering.h"
#include "noise.h"
#include "reverb.h"
#include "sounds.h"
#include "timbres.h"
#include "voices.h"

namespace synth {
namespace {

constexpr double kBeat = 60.0 / 90.0;  // a relaxed 90 beats a minute
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBars = 8;

struct Chord {
  std::vector<double> pad;  // voicing, MIDI notes
  double bass;
};

// C | Am | F | G | C | Em | F | G7, then round again.
const std::vector<Chord>& Progression() {
  // MakeMusic indexes this table by bar, so it needs an entry for each of the kBars bars, and
  // kArpeggio reaches index 3, so each pad needs four notes.
  static const std::vector<Chord> chords = {
      {{60, 64, 67, 71}, 48}, {{57, 60, 64, 67}, 45}, {{53, 57, 60, 64}, 41},
      {{55, 59, 62, 64}, 43}, {{60, 64, 67, 71}, 48}, {{52, 55, 59, 62}, 40},
      {{53, 57, 60, 64}, 41}, {{55, 59, 62, 65}, 43},
  };
  return chords;
}

struct MelodyNote {
  int bar;
  int eighth;
  double note;
};

const std::vector<MelodyNote>& Melody() {
  static const std::vector<MelodyNote> melody = {
      {0, 0, 76}, {0, 2, 79}, {0, 4, 81}, {0, 5, 79}, {0, 6, 76},  //
      {1, 0, 72}, {1, 2, 76}, {1, 4, 74},                          //
      {2, 0, 77}, {2, 2, 76}, {2, 3, 74}, {2, 4, 72},              //
      {3, 0, 74}, {3, 3, 76}, {3, 4, 74},                          //
      {4, 0, 76}, {4, 2, 79}, {4, 4, 84}, {4, 6, 83}, {4, 7, 81},  //
      {5, 0, 79}, {5, 4, 76}, {5, 6, 79},                          //
      {6, 0, 81}, {6, 2, 77}, {6, 4, 76}, {6, 6, 74},              //
      {7, 0, 79}, {7, 2, 77}, {7, 4, 74}, {7, 6, 71},              //
  };
  return melody;
}

// Both indexes count from zero: At(3, 4) is 3 * 2.667 + 4 * 0.333, about 9.33 seconds.
double At(int bar, int eighth) {
  return bar * kBar + eighth * kEighth;
}

void Drums(Clip& clip, Noise& noise) {
  StrikeTimbre kick;
  kick.partials = {{1.0, 1.0, 0.09}};
  kick.attack = 0.003;
  // The kick starts an octave up at 110 Hz and sinks towards 55 Hz; after 25 ms it is near 75 Hz.
  kick.glide_from = 2.0;
  kick.glide_time = 0.025;
  StrikeTimbre block;
  block.partials = {{1.0, 1.0, 0.02}, {2.7, 0.3, 0.01}};
  block.attack = 0.0015;
  for (int bar = 0; bar < kBars; ++bar) {
    Strike(clip, At(bar, 0), 55.0, 0.32, kick);
    Strike(clip, At(bar, 5), 55.0, 0.18, kick);
    Strike(clip, At(bar, 2), 820.0, 0.06, block);
    Strike(clip, At(bar, 6), 820.0, 0.06, block);
    for (int e = 0; e < 8; ++e) {
      const double level = (e % 2 == 1 ? 0.05 : 0.028) * (1.0 + 0.15 * noise.Next());
      Burst(clip, At(bar, e), level, 0.004, 0.022, Biquad::BandPass(7500.0, 0.8), noise);
    }
  }
}

}  // namespace

// Eight bars that loop: everything is written into a looping clip, so notes still ringing
// at the end of bar eight carry on over the start of bar one.
Clip MakeMusic() {
  Clip clip(kBars * kBar, /*loops=*/true);
  Noise noise(0x6d757369u);
  const PadTimbre pad = WarmPad();
  constexpr int kArpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = Progression()[static_cast<std::size_t>(bar)];
    // Hold plus WarmPad's 0.9 s release lasts about 3.32 s against a 2.67 s bar, so each chord
    // fades out under the start of the next.
    for (double note : chord.pad)
      Swell(clip, At(bar, 0), kBar - 0.25, NoteHz(note), 0.07, pad);
    Strike(clip, At(bar, 0), NoteHz(chord.bass), 0.4, SoftBass(0.3));
    // Seven semitones above the root is the chord's fifth.
    Strike(clip, At(bar, 4), NoteHz(chord.bass + 7), 0.25, SoftBass(0.22));
    Strike(clip, At(bar, 6), NoteHz(chord.bass), 0.28, SoftBass(0.22));
    for (int e = 0; e < 8; ++e) {
      const double note = chord.pad[static_cast<std::size_t>(kArpeggio[e])] + 12;
      const double level = (e % 2 == 0 ? 0.07 : 0.05) * (1.0 + 0.1 * noise.Next());
      Strike(clip, At(bar, e), NoteHz(note), level, Kalimba(0.18));
    }
  }
  // The last note starts near 20.67 s and rings for about 2.64 s, beyond the 21.33 s loop point,
  // so it depends on the looping clip.
  for (const MelodyNote& m : Melody()) {
    const double level = 0.42 * (1.0 + 0.08 * noise.Next());
    Strike(clip, At(m.bar, m.eighth), NoteHz(m.note), level, Marimba(0.38));
    Strike(clip, At(m.bar, m.eighth), NoteHz(m.note + 12), level * 0.08, Chime(0.2));
  }
  Drums(clip, noise);

  RemoveRumble(clip);
  AddReverb(clip, {.feedback = 0.82, .damping = 0.35, .wet = 0.2});
  return clip;
}

}  // namespace synth
