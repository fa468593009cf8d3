#pragma once

#include "voices.h"

namespace synth {

// The instruments the game's sounds share, so the jingles and the music sound of one set.

// A soft wooden mallet bar (partials near 1 : 4 : 10); decay is the fundamental's.
StrikeTimbre Marimba(double decay);

// A small glassy chime, brighter than the marimba.
StrikeTimbre Chime(double decay);

// A thumb-piano pluck, for light arpeggios.
StrikeTimbre Kalimba(double decay);

// A round plucked bass.
StrikeTimbre SoftBass(double decay);

// A warm, slow pad.
PadTimbre WarmPad();

}  // namespace synth
