#pragma once

// The gain a stored volume is played at: the value within 0 ... 1, so that a hand-edited
// "settings.json" (2, -3, 1e39) can neither deafen the player nor turn the sound inside out.
// NaN plays at 1, the record's own default. The record keeps what it read.
float AudibleVolume(float stored);
