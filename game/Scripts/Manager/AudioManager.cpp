#include "game/Scripts/Manager/AudioManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/mixer.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/Scripts/Model/AudibleVolume.h"

namespace {

// Where the level-up jingle sits in its clip, and how long it lasts.
constexpr float kLevelUpStart = 7.8f;
constexpr double kLevelUpLength = 1.5;

}  // namespace

void AudioManager::OnCreate() {
  if (!ClaimInstance()) return;
}

void AudioManager::OnStart() {
  // A second manager is on its way out: it neither plays nor saves anything.
  if (!IsInstance()) return;
  // The first sync comes before the subscription, so it cannot reach the handler.
  UpdateSoundToggle();
  engine::Ref<AudioManager> self(this);
  soundToggle->onValueChanged.AddListener([self](bool isOn) { self->OnToggleValueChanged(isOn); });
  ApplySettings();
  PlayBGM(0);
  SetVolume(Record().volume);
}

void AudioManager::UpdateSoundToggle() {
  bool muted = Record().isMuted;
  engine::Toggle& toggle = *soundToggle;
  engine::Checked(toggle.Face()).SetSprite(muted ? soundOffSprite : soundOnSprite);
  // Without notification: redrawing the switch from the saved flag must never flip the flag.
  toggle.SetIsOnWithoutNotify(!muted);
}

void AudioManager::OnToggleValueChanged(bool /*isOn*/) {
  // The value passed in is ignored: the saved flag is flipped first and the switch is redrawn
  // after it, so the picture follows the record.
  ToggleMute();
  UpdateSoundToggle();
}

void AudioManager::ApplySettings() {
  const Settings& record = Record();
  // Muting sets the sources to 0 and leaves the saved volumes alone, so unmuting brings the old
  // levels back.
  float effects = record.isMuted ? 0.0f : AudibleVolume(record.volume);
  if (bgmSource) bgmSource->SetVolume(record.isMuted ? 0.0f : AudibleVolume(record.bgmVolume));
  if (sfxSource) sfxSource->SetVolume(effects);
  if (sfxSource2) sfxSource2->SetVolume(effects);
}

void AudioManager::SetVolume(float volume) {
  // Stored first because ApplySettings takes the levels from the record; the other order would
  // apply the old volume.
  Record().SetVolume(volume);
  ApplySettings();
}

void AudioManager::SetBgmVolume(float volume) {
  Record().SetBgmVolume(volume);
  ApplySettings();
}

void AudioManager::ToggleMute() {
  Settings& record = Record();
  record.SetIsMuted(!record.isMuted);
  ApplySettings();
}

void AudioManager::PlayBGM(int index) {
  if (index < 0 || index >= static_cast<int>(bgmClips.size()) || !bgmSource) return;
  bgmSource->SetClip(bgmClips[static_cast<size_t>(index)]);
  bgmSource->SetLoop(true);
  bgmSource->Play();
}

// Every effect passes the same gate: its clip set, sound not muted, its source set.

void AudioManager::PlaySound(const engine::ClipRef& clip) {
  if (!clip || Record().isMuted || !sfxSource) return;
  sfxSource->PlayOneShot(clip, AudibleVolume(Record().volume));
}

void AudioManager::PlayDropFruitSound() {
  if (!dropFruitClip || Record().isMuted || !sfxSource) return;
  // The merge sound falls back to this source when sfxSource2 is empty and leaves its raised pitch
  // there, so the pitch goes back to 1 before a drop.
  sfxSource->SetPitch(1);
  sfxSource->PlayOneShot(dropFruitClip, AudibleVolume(Record().volume));
}

void AudioManager::PlayCombinationSound(int level) {
  engine::AudioSource* source = sfxSource2 ? sfxSource2.get() : sfxSource.get();
  if (!combinationClip || Record().isMuted || !source) return;
  // Level 1 plays at pitch 1.0 and level 5 at 1.0 + 0.05 * 4 = 1.2.
  source->SetPitch(1.0f + 0.05f * static_cast<float>(level - 1));
  source->PlayOneShot(combinationClip, 2 * AudibleVolume(Record().volume));
}

void AudioManager::PlayLevelUpSound() {
  if (!levelUpClip || Record().isMuted || !sfxSource) return;
  engine::Mixer& mixer = GetWorld().Get<engine::Mixer>();
  // At pitch 1 the 1.5 seconds of clock time cover clip seconds 7.8 to 9.3; a pitch left over from
  // a merge would shift where the sound ends.
  sfxSource->SetPitch(1);
  sfxSource->SetClip(levelUpClip);
  sfxSource->SetTime(kLevelUpStart);
  sfxSource->SetVolume(AudibleVolume(Record().volume));
  sfxSource->PlayScheduled(mixer.Clock());
  sfxSource->SetScheduledEndTime(mixer.Clock() + kLevelUpLength);
}

void AudioManager::PlayGameOverSound() {
  if (!gameOverClip || Record().isMuted || !sfxSource) return;
  if (bgmSource) bgmSource->Stop();
  sfxSource->PlayOneShot(gameOverClip, AudibleVolume(Record().volume));
}

void AudioManager::PlayRandomColliderClip() {
  if (colliderClips.empty() || Record().isMuted || !sfxSource) return;
  if (currentColliderSounds >= maxColliderSounds) return;
  // xorshift64: variety enough for which clip sounds.
  colliderDraws ^= colliderDraws << 13;
  colliderDraws ^= colliderDraws >> 7;
  colliderDraws ^= colliderDraws << 17;
  int index = static_cast<int>(colliderDraws % colliderClips.size());
  const engine::ClipRef& clip = colliderClips[static_cast<size_t>(index)];
  // An empty slot in the list is a missing clip: nothing plays and nothing is counted.
  if (!clip) return;
  float length = clip->Length();
  sfxSource->PlayOneShot(clip, 0.8f * AudibleVolume(Record().volume));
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
  // With settings unset the dump leaves the flag out, whereas Record requires settings.
  if (settings) out["isMuted"] = settings->isMuted;
  if (bgmSource) {
    out["bgmPlaying"] = bgmSource->IsPlaying();
    out["bgmVolume"] = bgmSource->Volume();
  }
  engine::DumpReferences<AudioManager>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> AudioManager::ReferenceFields() const {
  return engine::ViewReferences<AudioManager>(*this, kReferences);
}
