#pragma once

#include <vector>

#include "clip.h"
#include "filters.h"
#include "noise.h"

namespace synth {

// One sine component of a struck body: frequency ratio to the note, level, decay constant.
struct Partial {
  double ratio;
  double level;
  double decay;
};

// A struck or plucked sound made of decaying sine partials (mallets, bells, knocks).
struct StrikeTimbre {
  std::vector<Partial> partials;
  double attack = 0.003;  // seconds of cosine rise; longer is a softer mallet
  // The pitch starts at glide_from times the note and settles with this time constant.
  double glide_from = 1.0;
  double glide_time = 0.01;
};

// Adds one struck note; it rings until its longest partial is 60 dB down, then ends at zero.
void Strike(Clip& clip, double start, double hz, double level, const StrikeTimbre& timbre);

// Seconds from the strike until the note has ended.
double StrikeLength(const StrikeTimbre& timbre);

// A held, soft note of a few harmonics on two slightly detuned voices.
struct PadTimbre {
  int harmonics = 5;
  double brightness = 0.45;      // level ratio between neighbouring harmonics
  double brightness_end = -1.0;  // if set, brightness moves to this over the note
  double detune_cents = 5.0;
  double attack = 0.4;
  double release = 0.8;
};

// Adds a pad note held for hold seconds, then released.
void Swell(Clip& clip, double start, double hold, double hz, double level, const PadTimbre& timbre);

// Adds a filtered noise burst with a cosine attack and an exponential decay.
void Burst(Clip& clip, double start, double level, double attack, double decay, Biquad filter,
           Noise& noise);

// MIDI note number to frequency (69 = A4 = 440 Hz).
double NoteHz(double note);

}  // namespace synth
