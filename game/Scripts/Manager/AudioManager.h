#pragma once

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Model/Settings.h"

// Plays the game's music and effects at the volumes of the player record. One per scene with
// sound, reached through Instance.
class AudioManager : public engine::Behaviour {
 public:
  // The live audio manager of the current scene; written only by the manager itself.
  static engine::Ref<AudioManager> Instance;

  static constexpr int maxColliderSounds = 1;

  engine::Ref<engine::Toggle> soundToggle;
  const engine::Sprite* soundOnSprite = nullptr;   // not owned
  const engine::Sprite* soundOffSprite = nullptr;  // not owned
  // The sources belong to the manager and end their sounds with it; sfxSource2 may be empty.
  std::unique_ptr<engine::AudioSource> bgmSource;
  std::unique_ptr<engine::AudioSource> sfxSource;
  std::unique_ptr<engine::AudioSource> sfxSource2;
  std::vector<engine::ClipRef> bgmClips;
  std::shared_ptr<Settings> settings;  // the shared player record
  engine::ClipRef dropFruitClip;
  engine::ClipRef combinationClip;
  engine::ClipRef levelUpClip;
  engine::ClipRef gameOverClip;
  std::vector<engine::ClipRef> colliderClips;

  void PlayDropFruitSound();
  // The merge sound, pitched up by 0.05 per level above 1.
  void PlayCombinationSound(int level);
  void PlayGameOverSound();
  // A random collision sound, unless one is still counted as playing.
  void PlayRandomColliderClip();
  void StopAllSounds();

  int CurrentColliderSounds() const { return currentColliderSounds; }

  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;

 private:
  engine::Routine ResetColliderSoundCounter(float delay);

  int currentColliderSounds = 0;
};
