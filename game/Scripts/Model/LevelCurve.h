#pragma once

// How much experience each level of a run needs.

// The first level needs a round 100, a little less than the curve would ask, so that the
// first item offer comes early.
inline constexpr int kFirstMaxExperience = 100;

// The experience needed to go on from level, set when level is reached (from 2 on):
// 100 x ln(level + 1) in 32-bit floats plus (level x 0.2 + 1) x 100 in 64-bit floats
// truncated, added as 32-bit floats and truncated. The 64-bit part is one short where the
// product falls just below a whole number (level 18 needs 753, not 754).
int MaxExperienceForLevel(int level);
