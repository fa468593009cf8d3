#include "game/Scripts/UI/ButtonSound.h"

#include <nlohmann/json.hpp>

#include "game/Scripts/Manager/AudioManager.h"

void ButtonSound::OnPointerEnter() {
  PlaySound(hoverSound);
}

void ButtonSound::OnPointerClick() {
  PlaySound(clickSound);
}

void ButtonSound::OnSelected() {
  PlaySound(hoverSound);
}

void ButtonSound::PlaySound(const engine::ClipRef& clip) {
  AudioManager* audio = AudioManager::Instance.Get();
  // The start menu and the loading scene may have no audio manager: their buttons are silent.
  if (!clip || !audio) return;
  if (engine::Checked(audio->settings.get()).isMuted) return;
  audio->PlaySound(clip);
}

void ButtonSound::DumpState(engine::Json& out) const {
  out["hoverSound"] = hoverSound ? engine::Json(hoverSound->name) : engine::Json(nullptr);
  out["clickSound"] = clickSound ? engine::Json(clickSound->name) : engine::Json(nullptr);
}
