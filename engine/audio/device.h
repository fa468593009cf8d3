#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

// Drives the mixer's clock. Windowed, SDL's audio device (stereo float at kAudioRate) pulls
// the mixer from its own thread. Headless, or when the device cannot be opened (an error
// line, and the game goes on silent), the frame loop pulls it with PullFrame, so that the
// audio clock, scheduled sounds and playback positions still advance. The mixer must outlive
// the device.
class AudioDevice {
 public:
  enum class Mode { Windowed, Headless };

  AudioDevice(Mixer& mixer, Mode mode);
  ~AudioDevice();  // closes SDL's device
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return device_ != 0; }  // SDL's device pulls the mixer

  // Mixes `seconds` of audio when no SDL device is open; nothing otherwise. The fraction of
  // a sample left over is carried to the next call, so the clock stays exact over any
  // number of frames. One call mixes at most 10 seconds.
  void PullFrame(double seconds);
  // Interleaved stereo of the last PullFrame only; older audio is discarded.
  const std::vector<float>& LastMixed() const { return lastMixed_; }

 private:
  Mixer& mixer_;
  std::uint32_t device_ = 0;
  double carry_ = 0;  // in samples, within half a sample either way
  std::vector<float> lastMixed_;
};

}  // namespace engine
