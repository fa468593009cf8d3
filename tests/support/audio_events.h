#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

// "source clip kind volume pitch" of every sound the mixer recorded since the last call.
inline std::vector<std::string> TakeAudioEventLines(engine::Mixer& mixer) {
  std::vector<std::string> out;
  for (const engine::AudioEvent& e : mixer.TakeEvents()) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %s %s %.2f %.2f", e.source.c_str(), e.clip.c_str(),
                  std::string(engine::AudioEventKindName(e.kind)).c_str(),
                  static_cast<double>(e.volume), static_cast<double>(e.pitch));
    out.push_back(text);
  }
  return out;
}
