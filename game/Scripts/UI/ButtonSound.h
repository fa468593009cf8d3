#pragma once

#include <span>

#include "engine/audio/clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/pointer_receiver.h"

// Put on a button: a hover sound when a pointer enters it or it becomes the selected control,
// a click sound when it is clicked, both through the scene's audio manager.
class ButtonSound : public engine::Behaviour, public engine::UiPointerReceiver {
 public:
  engine::ClipRef hoverSound;  // may be empty
  engine::ClipRef clickSound;  // may be empty

  // Plays clip through the current audio manager unless it is empty or sound is muted. In a
  // scene without an audio manager nothing plays.
  void PlaySound(const engine::ClipRef& clip);

  void OnPointerEnter() override;
  void OnPointerClick() override;
  void OnSelected() override;

  void DumpState(engine::Json& out) const override;
  static constexpr engine::Use kUses[] = {{"AudioManager", engine::ReferenceNeed::Optional}};
  std::span<const engine::Use> Uses() const override { return kUses; }
};
