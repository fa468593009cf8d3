#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/source.h"

namespace {

using engine::AudioSource;
using engine::ClipRef;
using engine::kAudioRate;
using engine::Mixer;

// A second-long stereo clip with some movement in it.
ClipRef Tone(int index) {
  std::vector<float> samples(2 * kAudioRate);
  const float hz = 110.0f * static_cast<float>(index + 1);
  for (int i = 0; i < kAudioRate; ++i) {
    const float s = 0.05f * std::sin(6.2831853f * hz * static_cast<float>(i) / kAudioRate);
    samples[2 * i] = s;
    samples[2 * i + 1] = -s;
  }
  return engine::MakeClip("tone", std::move(samples));
}

// Mixes one second of audio from 16 looping voices at assorted pitches, in device-sized
// blocks (the argument). Real time allows 1000 ms; the target is at most 50 ms (5 % of a core).
void BM_MixOneSecond16Voices(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  Mixer mixer;
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < 16; ++i) {
    auto source = std::make_unique<AudioSource>(mixer, "source");
    source->SetClip(Tone(i));
    source->SetLoop(true);
    source->SetPitch(0.5f + 0.13f * static_cast<float>(i));
    source->Play();
    sources.push_back(std::move(source));
  }
  std::vector<float> out(2 * static_cast<size_t>(block));
  for (auto _ : state) {
    for (int mixed = 0; mixed < kAudioRate; mixed += block) {
      mixer.Mix(out.data(), block);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixOneSecond16Voices)->Arg(800)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
