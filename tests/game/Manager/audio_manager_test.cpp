// The audio manager: the start sequence, each request's clip and loudness, the gate every
// effect passes, the merge pitch, the level-up stretch, the collision throttle, stopping, the
// sound switch and a second manager.

#include <string>
#include <vector>

#include "game/fixtures/hud_fixture.h"

namespace hud_test {
namespace {

class AudioManagerTest : public HudTest {
 protected:
  // Loads a scene with one audio manager and takes the sounds of its start.
  void LoadAudio() {
    Load("Audio", [this](engine::Scene& scene) { audio = &AddAudio(scene, settings); });
    startSounds = Sounds();
  }
  engine::Toggle& Switch() { return *audio->soundToggle; }
  const engine::Sprite* Face() { return Switch().Face()->GetSprite(); }

  AudioManager* audio = nullptr;
  std::vector<std::string> startSounds;
};

TEST_F(AudioManagerTest, TheStartShowsTheSavedFlagOnTheSwitchAndPlaysTheFirstTrack) {
  struct Case {
    bool muted;
    const char* music;  // the music's start, at the source's volume
    const engine::Sprite* face;
  };
  const Case cases[] = {
      {false, "bgmSource music play 0.40 1.00", OnSprite()},
      {true, "bgmSource music play 0.00 1.00", OffSprite()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.muted ? "muted" : "sound on");
    settings->volume = 0.6f;
    settings->bgmVolume = 0.4f;
    settings->isMuted = c.muted;
    LoadAudio();
    EXPECT_EQ(startSounds, std::vector<std::string>{c.music});
    EXPECT_TRUE(audio->bgmSource->IsPlaying());
    EXPECT_TRUE(audio->bgmSource->Loop());
    // The first sync of the switch does not reach its handler: the flag stays as saved.
    EXPECT_EQ(settings->isMuted, c.muted);
    EXPECT_EQ(Switch().IsOn(), !c.muted);
    EXPECT_EQ(Face(), c.face);
    EXPECT_FLOAT_EQ(audio->sfxSource->Volume(), c.muted ? 0 : 0.6f);
    // The effects volume is stored again: the file holds the record unchanged.
    EXPECT_EQ(SavedSettings(), settings->ToJson());
  }
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(AudioManagerTest, PlayBgmIgnoresAnIndexOutsideTheTracks) {
  LoadAudio();
  for (int index : {-1, 2})
    audio->PlayBGM(index);
  EXPECT_TRUE(Sounds().empty());
  audio->PlayBGM(1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"bgmSource music2 play 1.00 1.00"});
}

TEST_F(AudioManagerTest, MutedNoEffectPlaysAndTheMusicGoesOnSilently) {
  settings->isMuted = true;
  LoadAudio();
  audio->PlaySound(audio->dropFruitClip);
  audio->PlayDropFruitSound();
  audio->PlayCombinationSound(3);
  audio->PlayLevelUpSound();
  audio->PlayRandomColliderClip();
  audio->PlayGameOverSound();  // neither plays nor stops the music
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(audio->CurrentColliderSounds(), 0);
  EXPECT_TRUE(audio->bgmSource->IsPlaying());
  EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0);

  // Unmuting brings the music back at its volume from where it is, without a restart.
  Seconds(0.5f);
  audio->ToggleMute();
  EXPECT_FALSE(settings->isMuted);
  EXPECT_FALSE(SavedSettings()["isMuted"].get<bool>());
  EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 1);
  EXPECT_GT(audio->bgmSource->Time(), 0.4f);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(AudioManagerTest, AMissingClipOrSourceSilencesOnlyWhatNeedsIt) {
  LoadAudio();
  audio->dropFruitClip.reset();
  audio->PlayDropFruitSound();
  audio->PlaySound(nullptr);
  EXPECT_TRUE(Sounds().empty());

  // The merge sound falls back to the main source once the second one is gone.
  audio->PlayCombinationSound(1);
  audio->sfxSource2.reset();
  audio->PlayCombinationSound(1);
  audio->sfxSource.reset();
  audio->PlayCombinationSound(1);
  audio->PlayRandomColliderClip();
  audio->PlayGameOverSound();
  audio->StopAllSounds();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sfxSource2 merge oneshot 2.00 1.00",
                                                "sfxSource merge oneshot 2.00 1.00",
                                                "bgmSource music stop 1.00 1.00"}));
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(AudioManagerTest, EachRequestPlaysItsClipAtItsLoudness) {
  settings->volume = 0.5f;
  LoadAudio();
  audio->colliderClips = {Clip("collide", 0.25f)};
  audio->PlayDropFruitSound();
  audio->PlayCombinationSound(3);
  audio->PlayRandomColliderClip();
  audio->PlayGameOverSound();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{
                          "sfxSource drop oneshot 0.50 1.00",
                          "sfxSource2 merge oneshot 1.00 1.10",
                          "sfxSource collide oneshot 0.40 1.00",
                          "bgmSource music stop 1.00 1.00",
                          "sfxSource gameover oneshot 0.50 1.00",
                      }));
}

TEST_F(AudioManagerTest, TheMergeSoundRisesByLevelAtTwiceTheDropsLoudness) {
  settings->volume = 0.5f;
  LoadAudio();
  const std::pair<int, float> cases[] = {{1, 1.0f}, {2, 1.05f}, {3, 1.1f}, {11, 1.5f}, {20, 1.95f}};
  for (auto [level, pitch] : cases) {
    audio->PlayCombinationSound(level);
    EXPECT_FLOAT_EQ(audio->sfxSource2->Pitch(), pitch) << level;
    EXPECT_FLOAT_EQ(audio->sfxSource->Pitch(), 1) << level;
  }
  Sounds();
  audio->PlayDropFruitSound();
  audio->PlayCombinationSound(1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sfxSource drop oneshot 0.50 1.00",
                                                "sfxSource2 merge oneshot 1.00 1.00"}));

  // Without a second source the merge uses the main one, and its pitch stays there until
  // the next drop.
  audio->sfxSource2.reset();
  audio->PlayCombinationSound(11);
  audio->PlayRandomColliderClip();
  EXPECT_FLOAT_EQ(audio->sfxSource->Pitch(), 1.5f);
  audio->PlayDropFruitSound();
  EXPECT_FLOAT_EQ(audio->sfxSource->Pitch(), 1.0f);
}

TEST_F(AudioManagerTest, TheLevelUpSoundIsTheStretchFromSevenPointEightSecondsForOneAndAHalf) {
  settings->volume = 0.7f;
  LoadAudio();
  audio->sfxSource->SetPitch(1.3f);  // left by a merge on the main source
  audio->PlayLevelUpSound();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxSource levelup scheduled 0.70 1.00"});
  EXPECT_EQ(audio->sfxSource->Clip(), audio->levelUpClip);
  EXPECT_NEAR(audio->sfxSource->Time(), 7.8f, 1e-3f);

  // One-shots on the same source go on beside it; a new level-up sound restarts the stretch.
  audio->PlayDropFruitSound();
  Seconds(1);
  EXPECT_TRUE(audio->sfxSource->IsPlaying());
  EXPECT_NEAR(audio->sfxSource->Time(), 8.8f, 0.02f);
  audio->PlayLevelUpSound();
  EXPECT_NEAR(audio->sfxSource->Time(), 7.8f, 1e-3f);
  Seconds(1.4f);
  EXPECT_TRUE(audio->sfxSource->IsPlaying());
  Seconds(0.15f);
  EXPECT_FALSE(audio->sfxSource->IsPlaying());
}

TEST_F(AudioManagerTest, ACollisionSoundBlocksTheNextForItsClipsLengthOfScaledTime) {
  LoadAudio();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    audio->PlayRandomColliderClip();
    audio->PlayRandomColliderClip();
    std::vector<std::string> played = Sounds();
    ASSERT_EQ(played.size(), 1u);
    float length = played[0].find("collide2") != std::string::npos ? 0.5f : 0.25f;
    EXPECT_EQ(audio->CurrentColliderSounds(), 1);

    // Paused, the count does not run down.
    Time().SetScale(0);
    Seconds(2);
    audio->PlayRandomColliderClip();
    EXPECT_EQ(audio->CurrentColliderSounds(), 1);
    Time().SetScale(1);
    Seconds(length - 0.05f);
    audio->PlayRandomColliderClip();
    EXPECT_TRUE(Sounds().empty());
    Seconds(0.1f);
    EXPECT_EQ(audio->CurrentColliderSounds(), 0);
  }
}

TEST_F(AudioManagerTest, StopAllSoundsStopsEverySourceThatIsSet) {
  LoadAudio();
  audio->sfxSource2.reset();
  audio->StopAllSounds();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"bgmSource music stop 1.00 1.00",
                                                "sfxSource  stop 1.00 1.00"}));
}

TEST_F(AudioManagerTest, TheSwitchFlipsTheSavedFlagOnceAndIsRedrawnFromIt) {
  settings->bgmVolume = 0.8f;
  LoadAudio();
  int notified = 0;
  Switch().onValueChanged.AddListener([&](bool) { ++notified; });

  Switch().SetIsOn(false);  // what a click does
  EXPECT_TRUE(settings->isMuted);
  EXPECT_TRUE(SavedSettings()["isMuted"].get<bool>());
  EXPECT_FALSE(Switch().IsOn());
  EXPECT_EQ(Face(), OffSprite());
  EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0);

  // Flipped elsewhere while the switch showed "off": the next click flips the flag once, and
  // the redraw that follows changes the switch without flipping the flag back.
  audio->ToggleMute();
  ASSERT_FALSE(settings->isMuted);
  ASSERT_FALSE(Switch().IsOn());
  Switch().SetIsOn(true);
  EXPECT_TRUE(settings->isMuted);
  EXPECT_FALSE(Switch().IsOn());
  EXPECT_EQ(Face(), OffSprite());
  Switch().SetIsOn(true);
  EXPECT_FALSE(settings->isMuted);
  EXPECT_FALSE(SavedSettings()["isMuted"].get<bool>());
  EXPECT_TRUE(Switch().IsOn());
  EXPECT_EQ(Face(), OnSprite());
  EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0.8f);
  EXPECT_EQ(notified, 3);
}

TEST_F(AudioManagerTest, ASecondAudioManagerRemovesItselfWithoutPlayingOrSaving) {
  engine::Ref<engine::SceneObject> second;
  Load("Twice", [&](engine::Scene& scene) {
    audio = &AddAudio(scene, settings);
    second = AddAudio(scene, settings, "AudioManager2").Owner();
  });
  EXPECT_EQ(AudioManager::Instance.Get(), audio);
  EXPECT_FALSE(second);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"bgmSource music play 1.00 1.00"});

  // The manager of the next scene takes the place of the one that went with the old scene.
  LoadAudio();
  EXPECT_EQ(AudioManager::Instance.Get(), audio);
  EXPECT_EQ(sink.CountErrors(), 0);
}

}  // namespace
}  // namespace hud_test
