#pragma once

#include <memory>

namespace engine {

// What makes the device buzz. A platform installs one: SDL's rumble on a device that has one
// (an Android phone's vibrator, a desktop's game pad), a browser's navigator.vibrate.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // A buzz at strength (0 to 1) for milliseconds; a new one replaces one still going.
  virtual void Rumble(float strength, int milliseconds) = 0;
};

// SDL's first haptic device that can rumble; nullptr (and nothing opened) when there is none.
std::unique_ptr<HapticDevice> OpenSdlRumble();

// The engine's haptics: hands each pulse to the installed device, if any; without one a pulse
// does nothing (a desktop without a rumble device, a headless run).
class Haptics {
 public:
  // Replaces the device (nullptr: none).
  void Install(std::unique_ptr<HapticDevice> device) { device_ = std::move(device); }
  bool HasDevice() const { return device_ != nullptr; }

  void Pulse(float strength, int milliseconds);

 private:
  std::unique_ptr<HapticDevice> device_;
};

}  // namespace engine
