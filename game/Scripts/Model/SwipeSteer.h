#pragma once

#include "engine/core/math.h"

// How far a finger sliding `pixels` across a screen of this size moves the dropper this frame,
// in world units. The movement is measured in the reference layout's units (the scale that fits
// the 1080 x 1920 reference whole, as the canvases and the camera do) and over a 1/60 s step of
// scaled time, so the same share of the screen steers as far on every phone and at every frame
// rate, and a stopped clock steers nothing. A 1080 x 1920 screen at 60 frames a second moves
// pixels x sensitivity x speed / 60, as before.
float SwipeSteer(float pixels, engine::Vec2 screen, float sensitivity, float moveSpeed,
                 float timeScale);
