#include "engine/audio/clip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

ClipRef Fail(const std::string& path, const std::string& why) {
  Log::Error("audio: cannot load WAV file '" + path + "': " + why);
  return nullptr;
}

}  // namespace

ClipRef MakeClip(std::string name, std::vector<float> samples, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio: clip '" + name + "' has " + std::to_string(channels) +
               " channels; only 1 or 2 are mixed");
    return nullptr;
  }
  if (channels == 2 && samples.size() % 2 != 0) {
    Log::Error("audio: stereo clip '" + name + "' has an odd number of samples");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  if (channels == 2) {
    clip->samples = std::move(samples);
  } else {
    clip->samples.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      clip->samples[2 * i] = samples[i];
      clip->samples[2 * i + 1] = samples[i];
    }
  }
  return clip;
}

ClipRef LoadWavClip(const std::string& path, std::string name) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Fail(path, SDL_GetError());
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(file, 1, &format, &data, &length)) return Fail(path, SDL_GetError());

  const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (frameBytes > 0) length -= length % frameBytes;

  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                       AUDIO_F32SYS, 2, kAudioRate);
  if (needed < 0) {
    SDL_FreeWAV(data);
    return Fail(path, SDL_GetError());
  }
  // SDL converts in place, in a buffer len_mult times the input.
  std::vector<Uint8> work(static_cast<size_t>(length) * (needed ? cvt.len_mult : 1));
  if (length > 0) std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  cvt.len_cvt = cvt.len;
  if (needed && length > 0 && SDL_ConvertAudio(&cvt) < 0) return Fail(path, SDL_GetError());

  if (name.empty()) name = std::filesystem::path(path).stem().string();
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  const size_t frames = static_cast<size_t>(cvt.len_cvt) / (2 * sizeof(float));
  clip->samples.resize(frames * 2);
  if (frames > 0) std::memcpy(clip->samples.data(), work.data(), frames * 2 * sizeof(float));
  return clip;
}

}  // namespace engine
