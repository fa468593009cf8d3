#include "game/Scripts/Manager/AudioManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    Destroy(Owner());
    return;
  }
  Instance = this;
}

void AudioManager::PlayDropFruitSound() {
  const Settings& record = engine::Checked(settings.get());
  if (!dropFruitClip || record.isMuted || !sfxSource) return;
  sfxSource->SetPitch(1);
  sfxSource->PlayOneShot(dropFruitClip, record.volume);
}

void AudioManager::PlayCombinationSound(int level) {
  const Settings& record = engine::Checked(settings.get());
  engine::AudioSource* source = sfxSource2 ? sfxSource2.get() : sfxSource.get();
  if (!combinationClip || record.isMuted || !source) return;
  source->SetPitch(1.0f + 0.05f * static_cast<float>(level - 1));
  source->PlayOneShot(combinationClip, 2 * record.volume);
}

void AudioManager::PlayGameOverSound() {
  const Settings& record = engine::Checked(settings.get());
  if (!gameOverClip || record.isMuted || !sfxSource) return;
  if (bgmSource) bgmSource->Stop();
  sfxSource->PlayOneShot(gameOverClip, record.volume);
}

void AudioManager::PlayRandomColliderClip() {
  const Settings& record = engine::Checked(settings.get());
  if (colliderClips.empty() || record.isMuted || !sfxSource) return;
  if (currentColliderSounds >= maxColliderSounds) return;
  int index = engine::Random::Range(0, static_cast<int>(colliderClips.size()));
  const engine::ClipRef& clip = colliderClips[static_cast<size_t>(index)];
  float length = engine::Checked(clip.get()).Length();
  sfxSource->PlayOneShot(clip, 0.8f * record.volume);
  currentColliderSounds += 1;
  StartRoutine(ResetColliderSoundCounter(length));
}

engine::Routine AudioManager::ResetColliderSoundCounter(float delay) {
  co_await engine::WaitSeconds{delay};
  currentColliderSounds -= 1;
}

void AudioManager::StopAllSounds() {
  if (bgmSource) bgmSource->Stop();
  if (sfxSource) sfxSource->Stop();
  if (sfxSource2) sfxSource2->Stop();
}

void AudioManager::DumpState(engine::Json& out) const {
  out["currentColliderSounds"] = currentColliderSounds;
}
