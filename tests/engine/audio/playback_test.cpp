/*
 * Checks what the mixer puts out, sample by sample, for sources that play, loop, pause, change
 * pitch or start on schedule. A test sets up a source, mixes a number of frames in blocks and
 * looks only at the left side. Ramp clips show which clip position a sample came from, and
 * constant clips make the sounding samples countable. Mixing also moves the clock, so frames mixed
 * before a start serve to shift it away from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixture.h"
#include "engine/audio/source.h"

namespace engine {
namespace {

using test::ConstantClip;
using test::CountSounding;
using test::MixLeft;
using test::RampClip;

TEST(Playback, PitchIsPlaybackRateForPlayAndOneShots) {
  constexpr int kFrames = 1000;
  struct Case {
    float pitch;
    int sounding;
  };
  // A clip ends when its position passes the last frame. At pitch 1.5 the positions are 0, 1.5, 3
  // and so on up to 999, which makes 667 samples.
  const Case cases[] = {{1, kFrames}, {2, kFrames / 2}, {0.5f, 2 * kFrames}, {1.5f, 667}};
  for (bool oneShot : {false, true}) {
    for (const Case& c : cases) {
      Mixer mixer;
      AudioSource source(mixer, "sfx");
      source.SetPitch(c.pitch);
      ClipRef clip = ConstantClip("tone", 0.5f, kFrames);
      if (oneShot) {
        source.PlayOneShot(clip);
      } else {
        source.SetClip(clip);
        source.Play();
      }
      // Long enough for the slowest case, 2000 samples at half pitch, and in blocks of 333 so that
      // the ends fall inside a block.
      const std::vector<float> left = MixLeft(mixer, 3 * kFrames, 333);
      EXPECT_EQ(CountSounding(left), c.sounding) << "pitch " << c.pitch << " oneShot " << oneShot;
      EXPECT_EQ(left[0], 0.5f);
      EXPECT_EQ(mixer.ActiveVoices(), 0);
      EXPECT_FALSE(source.IsPlaying());
    }
  }
}

// While paused, neither the clock nor the clip position moves, yet the source still counts as
// playing. A one-shot runs beside the main clip, to show that both voices are held and both go on.
TEST(Playback, APausedMixerIsSilentAndGoesOnWhereItStood) {
  Mixer mixer;
  AudioSource music(mixer, "bgm");
  music.SetClip(RampClip("ramp", 1000, 0.1f, 0.0001f));
  music.Play();
  music.PlayOneShot(ConstantClip("tone", 0.25f, 1000));
  MixLeft(mixer, 100);
  const double clock = mixer.Clock();
  const float position = music.Time();
  mixer.SetPaused(true);
  EXPECT_EQ(CountSounding(MixLeft(mixer, 500)), 0);
  EXPECT_EQ(mixer.Clock(), clock);
  EXPECT_EQ(music.Time(), position);
  EXPECT_TRUE(music.IsPlaying());
  mixer.SetPaused(false);
  const std::vector<float> left = MixLeft(mixer, 1);
  EXPECT_NEAR(left[0], 0.1f + 0.0001f * 100 + 0.25f, 1e-5);  // both voices, from sample 100
}

// At pitch 0.25 the position moves a quarter frame per sample, so sample 1 lies between clip
// frames 0 and 1 and must be 0.1005.
TEST(Playback, InterpolatesBetweenSamplesAtLowPitch) {
  Mixer mixer;
  AudioSource source(mixer, "sfx");
  source.SetClip(RampClip("ramp", 100, 0.1f, 0.002f));
  source.SetPitch(0.25f);
  source.Play();
  const std::vector<float> left = MixLeft(mixer, 8);
  for (int k = 0; k < 8; ++k)
    EXPECT_NEAR(left[k], 0.1f + 0.002f * (k * 0.25f), 1e-6) << k;
}

// The ramp starts at 0.1 and has no zero in it, so a single silent sample at a wrap would show in
// the count.
TEST(Playback, LoopWrapsWithoutAGap) {
  constexpr int kFrames = 100;
  for (float pitch : {1.0f, 1.25f, 0.75f}) {
    Mixer mixer;
    AudioSource source(mixer, "bgm");
    source.SetClip(RampClip("ramp", kFrames));
    source.SetLoop(true);
    source.SetPitch(pitch);
    source.Play();
    const std::vector<float> left = MixLeft(mixer, 1000, 64);
    EXPECT_EQ(CountSounding(left), 1000) << pitch;
    if (pitch == 1.0f) {
      for (int k = 0; k < 1000; ++k)
        ASSERT_FLOAT_EQ(left[k], 0.1f + 0.001f * (k % kFrames)) << k;
    }
    EXPECT_TRUE(source.IsPlaying());
    // The position wraps with the clip: at pitch 1.25, 1000 samples cover 1250 frames, which
    // leaves frame 50.
    const float expected = std::fmod(1000 * pitch, float{kFrames}) / kAudioRate;
    EXPECT_NEAR(source.Time(), expected, 1e-6) << pitch;
  }
}

// At pitch 1 from a whole clip frame the mixer adds clip samples in runs; from a fractional
// one it interpolates. Both must give the ramp's exact values across odd blocks and wraps.
TEST(Playback, PitchOneGivesTheClipsSamplesInAnyBlocks) {
  constexpr int kFrames = 50;
  struct Case {
    double start;  // clip frames: whole ones are mixed first, a fraction is a seek
    bool loop;
    int block;
  };
  const Case cases[] = {{0, true, 37},   {13, true, 5},    {49, true, 1},
                        {13, false, 37}, {10.5, true, 37}, {10.5, false, 7}};
  for (const Case& c : cases) {
    Mixer mixer;
    AudioSource source(mixer, "bgm");
    source.SetClip(RampClip("ramp", kFrames));
    source.SetLoop(c.loop);
    source.Play();
    // A whole start is reached by mixing that many frames first, so play arrives there mid-stream.
    // A fraction cannot be reached that way at pitch 1 and is set as a time.
    if (c.start == std::floor(c.start)) {
      MixLeft(mixer, static_cast<int>(c.start), c.block);
    } else {
      source.SetTime(static_cast<float>(c.start / kAudioRate));
    }
    const std::vector<float> left = MixLeft(mixer, 200, c.block);
    auto ramp = [](int i) { return 0.1f + 0.001f * static_cast<float>(i); };
    for (int k = 0; k < 200; ++k) {
      double at = c.loop ? std::fmod(c.start + k, kFrames) : c.start + k;
      float expected = 0;  // past the end of a clip that does not loop
      if (at < kFrames) {
        const int i = static_cast<int>(at);
        // The last frame has no successor in a clip that does not loop, so it is held; a loop
        // blends it with frame 0. At position 49.5 the looping clip gives (0.149 + 0.1) / 2 =
        // 0.1245, the other one 0.149.
        const int next = i + 1 < kFrames ? i + 1 : (c.loop ? 0 : i);
        expected = ramp(i) + static_cast<float>(at - i) * (ramp(next) - ramp(i));
      }
      ASSERT_NEAR(left[k], expected, 1e-6)
          << "start " << c.start << " block " << c.block << " k " << k;
    }
  }
}

// The limiter looks at every sample of a block: one loud one anywhere is squeezed and the
// quiet ones beside it pass unchanged.
TEST(Playback, OneLoudSampleAnywhereInABlockIsLimited) {
  // Covers the first and last sample of the block and several between, so that no position is
  // passed over.
  for (int loud : {0, 7, 8, 31, 35, 36}) {
    Mixer mixer;
    AudioSource source(mixer, "sfx");
    std::vector<float> spike(37, 0.0f);
    // Added to the bed of 0.1 this makes 1.5, while the other samples of the spike are zero and
    // leave the bed alone.
    spike[loud] = 1.4f;
    source.PlayOneShot(ConstantClip("bed", 0.1f, 37));
    source.PlayOneShot(MakeClip("spike", spike, 1));
    const std::vector<float> left = MixLeft(mixer, 37, 37);
    for (int k = 0; k < 37; ++k) {
      if (k == loud) {
        EXPECT_GT(left[k], 0.9f) << loud;
        EXPECT_LT(left[k], 1.0f) << loud;
      } else {
        EXPECT_EQ(left[k], 0.1f) << loud << " " << k;
      }
    }
  }
}

// Scheduled times are on the mixer's clock, which already stands at 100. Samples 480 and 960
// therefore appear at 380 and 860 of what is mixed next, and the 480 between them sound. The clip
// is longer than that, so it is the scheduled end that stops it.
TEST(Playback, ScheduledStartAndEndFallOnTheExactSample) {
  Mixer mixer;
  AudioSource source(mixer, "sfx");
  source.SetClip(RampClip("ramp", 2000));
  MixLeft(mixer, 100);
  source.PlayScheduled(0.01);        // sample 480
  source.SetScheduledEndTime(0.02);  // sample 960
  EXPECT_TRUE(source.IsPlaying());   // waiting counts as playing
  const std::vector<float> left = MixLeft(mixer, 1500, 333);
  for (int k = 0; k < 380; ++k)
    ASSERT_EQ(left[k], 0.0f) << k;
  EXPECT_FLOAT_EQ(left[380], 0.1f);
  EXPECT_FLOAT_EQ(left[381], 0.101f);
  EXPECT_EQ(CountSounding(left), 480);
  EXPECT_NE(left[859], 0.0f);
  EXPECT_EQ(left[860], 0.0f);
  EXPECT_FALSE(source.IsPlaying());
}

// The time 0.0 lies 100 samples back. The clip is not cut short by the delay: all of its 10 frames
// are heard.
TEST(Playback, ScheduledTimeAlreadyPastStartsNow) {
  Mixer mixer;
  AudioSource source(mixer, "sfx");
  source.SetClip(ConstantClip("tone", 0.5f, 10));
  MixLeft(mixer, 100);
  source.PlayScheduled(0.0);
  EXPECT_EQ(CountSounding(MixLeft(mixer, 20)), 10);
}

// The level-up sound: a 1.5 s stretch from 7.8 s into a long clip, started on the clock now.
TEST(Playback, ScheduledStretchFromASetPosition) {
  constexpr int kFrames = 10 * kAudioRate;
  Mixer mixer;
  AudioSource source(mixer, "sfxSource");
  // Rises from 0 to 1 over ten seconds, so a sample's value is its clip time divided by ten.
  source.SetClip(RampClip("levelUp", kFrames, 0.0f, 1.0f / kFrames));
  MixLeft(mixer, 1234);
  // The second round shows that the same source can be positioned and scheduled again after its
  // stretch has ended.
  for (int round = 0; round < 2; ++round) {
    source.SetTime(7.8f);
    source.PlayScheduled(mixer.Clock());
    source.SetScheduledEndTime(mixer.Clock() + 1.5);
    const std::vector<float> left = MixLeft(mixer, 2 * kAudioRate, 1024);
    EXPECT_NEAR(left[0], 7.8f / 10, 1e-5) << round;
    // 1.5 s at 48000 samples a second.
    EXPECT_EQ(CountSounding(left), 72000) << round;
    EXPECT_FALSE(source.IsPlaying());
    // Reaching the scheduled end puts the position back to the start, which is why each round sets
    // it anew.
    EXPECT_EQ(source.Time(), 0.0f);
  }
}

// The three lengths give three levels in one run: 1.5 for the first 50 samples, 0.9 up to 100 and
// 0.3 up to 200, followed by silence.
TEST(Playback, LoudSumsStayWithinRangeAndQuietOnesPassUnchanged) {
  Mixer mixer;
  AudioSource source(mixer, "sfx");
  source.PlayOneShot(ConstantClip("a", 0.6f, 100));
  source.PlayOneShot(ConstantClip("b", 0.3f, 200));
  source.PlayOneShot(ConstantClip("c", 0.6f, 50));
  const std::vector<float> left = MixLeft(mixer, 300);
  for (float s : left)
    ASSERT_LE(std::fabs(s), 1.0f);
  EXPECT_GT(left[0], 0.95f);         // 1.5, squeezed below 1
  EXPECT_FLOAT_EQ(left[50], 0.9f);   // at the knee
  EXPECT_GT(left[0], left[50]);      // a louder sum stays louder
  EXPECT_FLOAT_EQ(left[150], 0.3f);  // below the knee: unchanged
}

}  // namespace
}  // namespace engine
