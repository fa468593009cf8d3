/*
 * Plays short clips of known level through sources and judges the result by the samples the mixer
 * returns, the voices it counts and the events it records. MixLeft also moves playback on, so the
 * number and length of those calls decide what later checks see. The mixer is declared before its
 * sources and so outlives them. The figures rest on 48000 frames a second: 480 mixed frames are
 * 0.01 s.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio_fixture.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using test::ConstantClip;
using test::CountSounding;
using test::MixLeft;
using test::RampClip;

TEST(AudioSource, OneShotIsHeardAtFactorTimesSourceVolume) {
  // The level is clip times source volume times factor. Only the source volume is capped at 1, the
  // factor is not: 0.5 x 0.6 x 1.2 = 0.36.
  struct Case {
    float sourceVolume;
    float factor;
    float level;  // of a clip at 0.5
  };
  const Case cases[] = {
      {1, 1, 0.5f},
      {0.5f, 1, 0.25f},
      {0.5f, 0.5f, 0.125f},
      {0.6f, 2 * 0.6f, 0.36f},
      {0.8f, 0.8f * 0.8f, 0.256f},
      {0, 1, 0},
      {1.5f, 1, 0.5f},  // source volume is at most 1
  };
  for (const Case& c : cases) {
    Mixer mixer;
    AudioSource source(mixer, "sfx");
    source.SetVolume(c.sourceVolume);
    source.PlayOneShot(ConstantClip("drop", 0.5f, 100), c.factor);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 10)[5], c.level) << c.sourceVolume << " x " << c.factor;
  }
}

TEST(AudioSource, VolumePitchAndMuteReachPlayingVoicesAtOnce) {
  Mixer mixer;
  AudioSource source(mixer, "sfx");
  source.SetClip(ConstantClip("music", 0.4f, 10000));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(ConstantClip("merge", 0.2f, 1000), 2);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 100).back(), 0.4f + 0.4f);

  source.SetVolume(0.25f);
  // The very first sample has the new volume, so the change is not faded in: 0.25 x 0.8 = 0.2.
  EXPECT_FLOAT_EQ(MixLeft(mixer, 100).front(), 0.25f * (0.4f + 0.4f));

  // Muting silences the voices but does not pause them: these 100 frames count towards the 300 the
  // one-shot has used up below.
  source.SetMute(true);
  EXPECT_EQ(CountSounding(MixLeft(mixer, 100)), 0);
  source.SetMute(false);

  // 300 of the one-shot's 1000 frames are gone; at pitch 2 the other 700 last 350.
  source.SetPitch(2);
  source.SetClip(nullptr);  // leaves only the one-shot
  EXPECT_EQ(CountSounding(MixLeft(mixer, 1000)), 350);
}

TEST(AudioSource, OneShotsOutliveStopAndClipChangesButNotTheSource) {
  enum class Action { Stop, ChangeClip, Destroy };
  struct Case {
    Action action;
    float after;  // level once the action is done
  };
  const Case cases[] = {{Action::Stop, 0.25f}, {Action::ChangeClip, 0.25f}, {Action::Destroy, 0}};
  for (const Case& c : cases) {
    Mixer mixer;
    auto source = std::make_unique<AudioSource>(mixer, "sfx");
    source->SetClip(ConstantClip("music", 0.5f, 1000));
    source->Play();
    source->PlayOneShot(ConstantClip("drop", 0.25f, 1000));
    EXPECT_FLOAT_EQ(MixLeft(mixer, 10)[0], 0.75f);
    switch (c.action) {
      case Action::Stop:
        source->Stop();
        break;
      case Action::ChangeClip:
        source->SetClip(ConstantClip("other", 0.1f, 1000));
        break;
      case Action::Destroy:
        source.reset();
        break;
    }
    EXPECT_FLOAT_EQ(MixLeft(mixer, 10)[0], c.after) << static_cast<int>(c.action);
    if (source) {
      // IsPlaying speaks for the main voice alone; the one-shot is still sounding here.
      EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(mixer.ActiveVoices(), c.after > 0 ? 1 : 0);
  }
}

TEST(AudioSource, PlayRestartsTheMainVoice) {
  Mixer mixer;
  AudioSource source(mixer, "bgm");
  source.SetClip(RampClip("ramp", 1000));
  source.Play();
  MixLeft(mixer, 480);
  EXPECT_FLOAT_EQ(source.Time(), 0.01f);
  // A second Play replaces the running voice rather than adding one: the next sample is the ramp's
  // first, 0.1, and one voice is active.
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.1f);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(AudioSource, SetTimeSeeksAPlayingVoiceAndIsClampedToTheClip) {
  Mixer mixer;
  AudioSource source(mixer, "bgm");
  source.SetClip(RampClip("ramp", 960));
  source.SetTime(-3);
  EXPECT_EQ(source.Time(), 0.0f);
  // 960 frames last 0.02 s, so 99 is cut to that, as -3 was raised to 0. A time set while stopped
  // is kept for the next Play.
  source.SetTime(99);
  EXPECT_FLOAT_EQ(source.Time(), 0.02f);
  source.Play();  // starts at the end: nothing to hear
  EXPECT_EQ(CountSounding(MixLeft(mixer, 10)), 0);

  source.Play();
  source.SetTime(0.01f);
  // The ramp starts at 0.1 and gains 0.001 a frame. 0.01 s is frame 480, so the first sample after
  // the seek is 0.58.
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.1f + 0.001f * 480);
}

TEST(AudioSource, RecordsEveryStartStopAndSchedule) {
  Mixer mixer;
  AudioSource sfx(mixer, "sfxSource");
  AudioSource bgm(mixer, "bgmSource");
  ClipRef drop = ConstantClip("drop", 0.5f, 100);
  ClipRef track = ConstantClip("track0", 0.5f, 100);

  mixer.SetFrame(7);
  bgm.SetVolume(0.4f);
  bgm.Play();  // no clip: nothing starts, nothing recorded
  bgm.SetClip(track);
  bgm.Play();
  sfx.SetVolume(0.5f);
  sfx.SetPitch(1.5f);
  sfx.PlayOneShot(drop, 0.5f);
  {
    MemorySink log;
    sfx.PlayOneShot(nullptr);
    EXPECT_TRUE(log.HasSubstring("sfxSource"));
  }
  MixLeft(mixer, 480);
  mixer.SetFrame(8);
  sfx.SetClip(drop);
  sfx.PlayScheduled(0.5);
  bgm.Stop();
  sfx.Stop();
  sfx.Stop();  // a stop is recorded even when nothing plays

  using K = AudioEventKind;
  // Events come in call order. A one-shot's volume is the factor passed to it, not the product
  // with the source volume (0.25 here). The last value is the mixer's clock, 0.01 after 480
  // frames, except for a scheduled start, which holds the time asked for. SetClip and the null
  // one-shot leave no event.
  const std::vector<AudioEvent> expected = {
      {7, "bgmSource", "track0", K::Play, 0.4f, 1, 0},
      {7, "sfxSource", "drop", K::OneShot, 0.5f, 1.5f, 0},
      {8, "sfxSource", "drop", K::Scheduled, 0.5f, 1.5f, 0.5},
      {8, "bgmSource", "track0", K::Stop, 0.4f, 1, 0.01},
      {8, "sfxSource", "drop", K::Stop, 0.5f, 1.5f, 0.01},
      {8, "sfxSource", "drop", K::Stop, 0.5f, 1.5f, 0.01},
  };
  EXPECT_EQ(mixer.TakeEvents(), expected);
  EXPECT_TRUE(mixer.TakeEvents().empty());
}

TEST(AudioEvent, KindNamesAreTheDumpNames) {
  EXPECT_EQ(AudioEventKindName(AudioEventKind::OneShot), "oneshot");
  EXPECT_EQ(AudioEventKindName(AudioEventKind::Play), "play");
  EXPECT_EQ(AudioEventKindName(AudioEventKind::Stop), "stop");
  EXPECT_EQ(AudioEventKindName(AudioEventKind::Scheduled), "scheduled");
}

TEST(AudioEvent, AnUntakenRecordKeepsTheNewest) {
  Mixer mixer;
  AudioSource sfx(mixer, "sfx");
  // Five events too many: those of frames 0 to 4 are dropped, so the oldest one left is from frame
  // 5.
  for (size_t i = 0; i < Mixer::kMaxEvents + 5; ++i) {
    mixer.SetFrame(static_cast<int>(i));
    sfx.Stop();
  }
  const std::vector<AudioEvent> events = mixer.TakeEvents();
  ASSERT_EQ(events.size(), Mixer::kMaxEvents);
  EXPECT_EQ(events.front().frame, 5);
  EXPECT_EQ(events.back().frame, static_cast<int>(Mixer::kMaxEvents + 4));
}

}  // namespace
}  // namespace engine
