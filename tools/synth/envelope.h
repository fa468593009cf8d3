#pragma once

namespace synth {

// Rises from 0 at t = 0 to 1 at t = length along half a cosine; 1 after, 0 before.
double RiseCurve(double t, double length);

// Falls from 1 at t = 0 to 0 at t = length along half a cosine; 0 after, 1 before.
double FallCurve(double t, double length);

// A struck note: soft cosine attack, then exponential decay with time constant decay;
// exactly zero at t <= 0 and from t >= end on, reaching zero over the last release seconds.
double StrikeEnvelope(double t, double attack, double decay, double end, double release);

// A held note: cosine attack, flat sustain, cosine release starting at release_at.
double HoldEnvelope(double t, double attack, double release_at, double release);

}  // namespace synth
