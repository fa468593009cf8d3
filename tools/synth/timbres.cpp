/*
 * Builds the shared instruments as parameter sets for Strike and Swell to render. In the struck
 * ones, upper partials decay in fixed fractions of the argument, so the fundamental alone sets the
 * note's length: Marimba(0.5) gives its second partial 0.11 s.
 */
#include "timbres.h"

namespace synth {

StrikeTimbre Marimba(double decay) {
  StrikeTimbre t;
  t.partials = {{1.0, 1.0, decay}, {3.99, 0.16, decay * 0.22}, {9.85, 0.045, decay * 0.08}};
  t.attack = 0.004;
  return t;
}

StrikeTimbre Chime(double decay) {
  StrikeTimbre t;
  t.partials = {{1.0, 1.0, decay},
                {2.0, 0.32, decay * 0.6},
                {3.0, 0.12, decay * 0.4},
                {4.17, 0.07, decay * 0.25},
                {5.43, 0.035, decay * 0.15}};
  t.attack = 0.002;
  return t;
}

StrikeTimbre Kalimba(double decay) {
  StrikeTimbre t;
  t.partials = {{1.0, 1.0, decay}, {2.0, 0.05, decay * 0.5}, {5.95, 0.1, decay * 0.12}};
  t.attack = 0.003;
  return t;
}

StrikeTimbre SoftBass(double decay) {
  StrikeTimbre t;
  t.partials = {{1.0, 1.0, decay}, {2.0, 0.3, decay * 0.6}, {3.0, 0.1, decay * 0.4}};
  t.attack = 0.012;
  return t;
}

// Returned by value, so a caller can change attack or release for one sound alone.
PadTimbre WarmPad() {
  PadTimbre t;
  t.harmonics = 6;
  t.brightness = 0.42;
  t.detune_cents = 6.0;
  t.attack = 0.5;
  t.release = 0.9;
  return t;
}

}  // namespace synth
