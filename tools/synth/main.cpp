// Writes the game's sound clips into a folder: fruitbox_synth <output dir>.
// Every clip is rendered from fixed notes and fixed noise seeds, so each run writes the
// same bytes.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "mastering.h"
#include "sounds.h"
#include "wav_writer.h"

namespace {

struct Output {
  const char* file;
  std::function<synth::Clip()> make;
  double loudness_db;  // loudest 100 ms
  double ceiling_db;   // peak limit
  bool trim = true;    // cut the silent tail; off where the length is part of the design
};

// Effects strike the ear at about the same loudness; the UI ticks and the music sit lower.
// The game plays the merge sound at twice the volume factor of the others, so its file is
// 6 dB lower to land level with them without clipping.
std::vector<Output> Outputs() {
  using namespace synth;
  return {
      {"drop.wav", MakeDrop, -16.0, -1.5},
      {"merge.wav", MakeMerge, -22.0, -7.5},
      {"collide1.wav", [] { return MakeCollide(1); }, -18.0, -3.0},
      {"collide2.wav", [] { return MakeCollide(2); }, -18.0, -3.0},
      {"collide3.wav", [] { return MakeCollide(3); }, -18.0, -3.0},
      {"gameover.wav", MakeGameOver, -16.0, -1.5},
      {"newbest.wav", MakeNewBest, -17.0, -1.5},
      {"hover.wav", MakeHover, -27.0, -9.0},
      {"click.wav", MakeClick, -24.0, -6.0},
      {"levelup.wav", MakeLevelUp, -16.0, -1.5, false},
      {"music.wav", MakeMusic, -17.0, -3.0, false},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output dir>\n", argc > 0 ? argv[0] : "fruitbox_synth");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Output& out : Outputs()) {
    synth::Clip clip = out.make();
    if (!clip.Loops()) {
      synth::RemoveRumble(clip);
      synth::FadeEdges(clip, 0.002);
    }
    synth::Master(clip, out.loudness_db, out.ceiling_db);
    if (out.trim) synth::TrimTail(clip, -60.0, 0.005);
    const synth::Levels levels = synth::Measure(clip);
    std::string error;
    if (!synth::WriteWav((dir / out.file).string(), clip, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::printf("%-13s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest %6.1f dBFS\n", out.file,
                clip.Seconds(), levels.peak_db, levels.rms_db, levels.loudness_db);
  }
  return 0;
}
