/*
 * Checks the two ways the mixer is driven. Without an open device, each PullFrame mixes as many
 * samples as the frame time is worth; with one, SDL's audio thread does the mixing and PullFrame
 * leaves it alone. Both move the same mixer clock, so game code can read it without knowing which
 * way is in use.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio_fixture.h"
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using test::RampClip;

// A frame time rarely gives a whole number of samples, so the remainder must carry over. 0.0173 s
// is 830.4 samples; dropping the fraction each time would lose 400 over the 1000 frames.
TEST(HeadlessDevice, PullKeepsTheClockExactOverManyFrames) {
  struct Case {
    double frameTime;
    int frames;
    std::int64_t samples;
  };
  const Case cases[] = {
      {1.0 / 60, 600, 480000},
      {1.0 / 144, 1440, 480000},
      {0.0173, 1000, 830400},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    AudioDevice device(mixer, AudioDevice::Mode::Headless);
    EXPECT_FALSE(device.IsOpen());
    for (int i = 0; i < c.frames; ++i)
      device.PullFrame(c.frameTime);
    EXPECT_EQ(mixer.SamplesMixed(), c.samples) << c.frameTime;
    EXPECT_EQ(mixer.Clock(), static_cast<double>(c.samples) / kAudioRate) << c.frameTime;
  }
}

// A sixtieth of a second is 800 frames, or 1600 floats for both sides. The second pull begins at
// clip frame 800, so its first sample is 0.1 + 0.8 = 0.9.
TEST(HeadlessDevice, LastMixedHoldsOnlyTheLatestFrame) {
  Mixer mixer;
  AudioDevice device(mixer, AudioDevice::Mode::Headless);
  AudioSource source(mixer, "sfx");
  source.SetClip(RampClip("ramp", 4000));
  source.Play();
  device.PullFrame(1.0 / 60);
  device.PullFrame(1.0 / 60);
  ASSERT_EQ(device.LastMixed().size(), 2u * 800);
  EXPECT_FLOAT_EQ(device.LastMixed()[0], 0.1f + 0.001f * 800);
  EXPECT_FLOAT_EQ(device.LastMixed()[1], 0.1f + 0.001f * 800);

  // A frame of no or negative length empties the buffer and leaves the clock where it was.
  device.PullFrame(0);
  device.PullFrame(-1);
  EXPECT_TRUE(device.LastMixed().empty());
  EXPECT_EQ(mixer.SamplesMixed(), 1600);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because setting the variable may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    SDL_setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before leaves old_ empty and is removed again.
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      SDL_setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::string old_;
};

TEST(WindowedDevice, WithoutADeviceTheGameGoesOnSilentWithAPulledClock) {
  // Set before the device is built, since SDL picks its driver when audio is opened.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  MemorySink log;
  Mixer mixer;
  AudioDevice device(mixer, AudioDevice::Mode::Windowed);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("silent"));
  // The device did not open, so the pull does the mixing itself and half a second reaches the
  // clock.
  device.PullFrame(0.5);
  EXPECT_EQ(mixer.Clock(), 0.5);
}

TEST(WindowedDevice, SdlDevicePullsTheMixer) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  MemorySink log;
  // Declared before the device, so it is destroyed after it and outlives the thread that pulls
  // from it.
  Mixer mixer;
  AudioDevice device(mixer, AudioDevice::Mode::Windowed);
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(log.CountErrors(), 0);
  AudioSource source(mixer, "sfx");
  source.SetClip(RampClip("ramp", 48000));
  // The clip lasts one second while the wait may take up to ten, so looping keeps the source
  // playing on a slow machine.
  source.SetLoop(true);
  source.Play();
  device.PullFrame(1.0);  // the device's thread pulls; the frame loop does not
  EXPECT_TRUE(device.LastMixed().empty());
  // The device's thread mixes in real time; wait for it, but not for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.Clock() < 0.05 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(mixer.Clock(), 0.05);
  EXPECT_GT(source.Time(), 0.0f);
}

}  // namespace
}  // namespace engine
