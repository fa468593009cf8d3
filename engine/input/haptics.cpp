/*
 * Picks the first SDL haptic device that passes both rumble checks and wraps it as a HapticDevice,
 * which closes the handle when destroyed. Haptics::Pulse forwards to whichever device is
 * installed.
 */
#include "engine/input/haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

class SdlRumble : public HapticDevice {
 public:
  explicit SdlRumble(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlRumble() override { SDL_HapticClose(haptic_); }
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  void Rumble(float strength, int milliseconds) override {
    // The duration is raised to 0 before the cast, since a negative one would wrap to a huge
    // unsigned value.
    SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f),
                         static_cast<Uint32>(std::max(0, milliseconds)));
  }

 private:
  SDL_Haptic* haptic_;
};

}  // namespace

std::unique_ptr<HapticDevice> OpenSdlRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
      return std::make_unique<SdlRumble>(haptic);
    SDL_HapticClose(haptic);
  }
  // Also reached when SDL_NumHaptics reports an error, as a negative count skips the loop.
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

void Haptics::Pulse(float strength, int milliseconds) {
  if (device_) device_->Rumble(strength, milliseconds);
}

}  // namespace engine
