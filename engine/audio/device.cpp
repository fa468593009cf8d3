#include "engine/audio/device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// About 21 ms a buffer: short enough for button sounds, long enough for a phone.
constexpr Uint16 kDeviceFrames = 1024;

void SDLCALL PullMixer(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer, Mode mode) : mixer_(mixer) {
  if (mode == Mode::Headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("audio: no audio device, the game goes on silent: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = PullMixer;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Error(std::string("audio: cannot open the audio device, the game goes on silent: ") +
               SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::PullFrame(double seconds) {
  if (device_ != 0) return;
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    lastMixed_.clear();
    return;
  }
  // A longer stall (a window dragged, a debugger) lets the clock fall behind rather than
  // mixing minutes of audio at once.
  constexpr double kMaxPull = 10;
  const double wanted = std::min(seconds, kMaxPull) * kAudioRate + carry_;
  const double frames = std::round(wanted);
  carry_ = wanted - frames;
  lastMixed_.resize(2 * static_cast<size_t>(frames));
  mixer_.Mix(lastMixed_.data(), static_cast<int>(frames));
}

}  // namespace engine
