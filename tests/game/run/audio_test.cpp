// The run's sounds: which source, clip, loudness and pitch each request plays.

#include "run_fixture.h"
#include "support/audio_events.h"

namespace run_test {
namespace {

class RunAudioTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Load("Audio", [this](engine::Scene& scene) { audio = &AddAudio(scene, settings); });
    // Drops whatever was heard while the scene was built and started, so that the tests see only
    // their own requests.
    app.GetMixer().TakeEvents();
  }

  // "source clip kind volume pitch" of every sound since the last call.
  std::vector<std::string> Events() { return TakeAudioEventLines(app.GetMixer()); }

  AudioManager* audio = nullptr;
};

TEST_F(RunAudioTest, EachRequestPlaysItsClipAtItsLoudness) {
  // Half volume tells the requests apart: drop and game over play at 0.50, a collision at 0.8 of
  // the setting, 0.40, and a merge still at 1.00.
  settings->volume = 0.5f;
  audio->PlayDropFruitSound();
  audio->PlayCombinationSound(3);
  audio->PlayRandomColliderClip();
  // Gives two events: the music stops before the clip plays.
  audio->PlayGameOverSound();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "sfxSource drop oneshot 0.50 1.00",
                          "sfxSource2 merge oneshot 1.00 1.10",
                          "sfxSource collide oneshot 0.40 1.00",
                          "bgmSource  stop 1.00 1.00",
                          "sfxSource gameover oneshot 0.50 1.00",
                      }));
}

TEST_F(RunAudioTest, TheMergeSoundRisesWithTheLevel) {
  // The pitch is 1 + 0.05 * (level - 1), so level 11 gives 1.5; level 20 shows that it is not
  // capped there.
  const std::pair<int, float> cases[] = {{1, 1.0f}, {2, 1.05f}, {3, 1.1f}, {11, 1.5f}, {20, 1.95f}};
  for (auto [level, pitch] : cases) {
    audio->PlayCombinationSound(level);
    EXPECT_FLOAT_EQ(audio->sfxSource2->Pitch(), pitch) << level;
  }
  // Without a second source the merge uses the main one, and its pitch stays there.
  audio->sfxSource2.reset();
  // The collision sound leaves the source's pitch alone, so 1.5 remains until the drop sound sets
  // it back to 1.
  audio->PlayCombinationSound(11);
  audio->PlayRandomColliderClip();
  EXPECT_FLOAT_EQ(audio->sfxSource->Pitch(), 1.5f);
  audio->PlayDropFruitSound();
  EXPECT_FLOAT_EQ(audio->sfxSource->Pitch(), 1.0f);
}

TEST_F(RunAudioTest, MutedNothingPlaysAndTheMusicGoesOn) {
  settings->isMuted = true;
  audio->PlayDropFruitSound();
  audio->PlayCombinationSound(2);
  audio->PlayRandomColliderClip();
  // Unlike the unmuted case, not even the stop of the music is sent.
  audio->PlayGameOverSound();
  EXPECT_TRUE(Events().empty());
  // A muted collision is not counted, so it cannot block a later one.
  EXPECT_EQ(audio->CurrentColliderSounds(), 0);
}

TEST_F(RunAudioTest, ACollisionSoundBlocksTheNextForItsLengthOfScaledTime) {
  audio->PlayRandomColliderClip();
  // Dropped, not queued: one event comes out of two requests.
  audio->PlayRandomColliderClip();
  EXPECT_EQ(Events().size(), 1u);
  // With the scale at 0 a second of frames passes, yet the block does not run down.
  Time().SetScale(0);
  Seconds(1);
  audio->PlayRandomColliderClip();
  EXPECT_TRUE(Events().empty());
  Time().SetScale(1);
  Seconds(0.3f);
  EXPECT_EQ(audio->CurrentColliderSounds(), 0);
  audio->PlayRandomColliderClip();
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(RunAudioTest, StopAllSoundsStopsEverySourceThatIsSet) {
  // An unset source is skipped. A stop names no clip, hence the two spaces in the expected lines.
  audio->sfxSource2.reset();
  audio->StopAllSounds();
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"bgmSource  stop 1.00 1.00", "sfxSource  stop 1.00 1.00"}));
}

}  // namespace
}  // namespace run_test
