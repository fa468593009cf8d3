#pragma once

#include "clip.h"

namespace synth {

struct Levels {
  double peak_db;      // largest sample, dB of full scale
  double rms_db;       // over the whole clip
  double loudness_db;  // RMS of the loudest 100 ms, how loud it strikes the ear
};

Levels Measure(const Clip& clip);

// Removes DC and rumble below hz; a looping clip is filtered round its loop.
void RemoveRumble(Clip& clip, double hz = 20.0);

// Scales the clip so its loudness is loudness_db, or less if its peak would pass ceiling_db.
void Master(Clip& clip, double loudness_db, double ceiling_db);

// Cosine fades over the first and last seconds, so a one-shot starts and ends at zero.
void FadeEdges(Clip& clip, double seconds);

// Cuts a one-shot's tail after the last sample above threshold_db, fading out over fade
// seconds, so the clip lasts no longer than it sounds.
void TrimTail(Clip& clip, double threshold_db, double fade);

// Multiplies the clip by a window that is 1 from begin to end and falls to zero over fade
// seconds outside it.
void Window(Clip& clip, double begin, double end, double fade);

double ToDb(double amplitude);

}  // namespace synth
