#pragma once

#include "clip.h"

namespace synth {

// Each sound renders at its own scale; levels are matched when the files are written.

Clip MakeDrop();
Clip MakeMerge();
// variant 1, 2 or 3: three different knocks, one drawn at random per collision.
Clip MakeCollide(int variant);
Clip MakeGameOver();
// A new best score, after the game-over sound.
Clip MakeNewBest();
Clip MakeHover();
Clip MakeClick();
Clip MakeLevelUp();
Clip MakeMusic();

}  // namespace synth
