#pragma once

#include <string>

#include "clip.h"

namespace synth {

// Writes the clip as a mono 16-bit PCM WAV file. The file is written beside the target and
// renamed over it, so a failed write leaves any earlier file whole. Returns false and sets
// error (naming the file) on failure.
bool WriteWav(const std::string& path, const Clip& clip, std::string* error);

}  // namespace synth
