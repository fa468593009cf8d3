#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/render/sprite.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Model/Settings.h"

// Plays the game's music and effects at the volumes of the player record and keeps the
// on-screen sound switch in step with the saved mute flag. One per scene with sound, reached
// through Instance. It keeps no copy of the volumes: it reads the record every time.
class AudioManager : public engine::SingleInstance<AudioManager> {
 public:
  // At most this many collision sounds are counted as playing at a time.
  static constexpr int maxColliderSounds = 1;

  engine::Ref<engine::Toggle> soundToggle;         // its face image shows the state
  const engine::Sprite* soundOnSprite = nullptr;   // not owned: sprites live in the library
  const engine::Sprite* soundOffSprite = nullptr;  // not owned
  // The sources belong to the manager and end their sounds with it; sfxSource2 may be empty.
  std::unique_ptr<engine::AudioSource> bgmSource;
  std::unique_ptr<engine::AudioSource> sfxSource;
  std::unique_ptr<engine::AudioSource> sfxSource2;  // used first for the merge sound
  std::vector<engine::ClipRef> bgmClips;            // track 0 starts with the scene
  std::shared_ptr<Settings> settings;               // the shared player record
  engine::ClipRef dropFruitClip;
  engine::ClipRef combinationClip;
  engine::ClipRef levelUpClip;  // its stretch from 7.8 s on is the level-up sound
  engine::ClipRef gameOverClip;
  std::vector<engine::ClipRef> colliderClips;  // one drawn at random per collision sound

 private:
  int currentColliderSounds = 0;  // collision sounds now counted as playing
  // The collision sound's own draws: whether a sound plays (muted, no clips, one still
  // playing) must never move the run's shared random source, or a muted player, a build
  // without sounds and a replay would draw other fruits.
  uint64_t colliderDraws = 0x9e3779b97f4a7c15ull;

 public:
  // Music track index in a loop, from its start; nothing for an index outside bgmClips.
  void PlayBGM(int index);
  // Any clip once as an effect on sfxSource at the saved volume.
  void PlaySound(const engine::ClipRef& clip);
  // Store the value in the record (which saves itself), then apply it to the sources.
  void SetVolume(float volume);
  void SetBgmVolume(float volume);
  // Flips the saved mute flag and applies it; does not redraw the switch.
  void ToggleMute();

  void PlayDropFruitSound();
  // The merge sound, pitched up by 0.05 per level above 1; the pitch stays on its source.
  void PlayCombinationSound(int level);
  // 1.5 seconds of levelUpClip from 7.8 s on, as sfxSource's own clip.
  void PlayLevelUpSound();
  void StopAllSounds();
  // Stops the music, then plays the game-over sound.
  void PlayGameOverSound();
  // A random collision sound, unless one is still counted as playing (on scaled time).
  void PlayRandomColliderClip();

  int CurrentColliderSounds() const { return currentColliderSounds; }

  static const engine::ReferenceField<AudioManager> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void UpdateSoundToggle();
  void OnToggleValueChanged(bool isOn);
  void ApplySettings();
  engine::Routine ResetColliderSoundCounter(float delay);

  Settings& Record() const { return engine::Checked(settings.get()); }
};

inline const engine::ReferenceField<AudioManager> AudioManager::kReferences[] = {
    engine::Reference<&AudioManager::soundToggle>("soundToggle"),
};
