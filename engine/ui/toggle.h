#pragma once

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Image;

// An on/off switch flipped by a click or by code. Its face image shows the state by sprite
// (when on and off sprites are set) and by tint (when tints are set); with neither, the face
// is left to the game. onValueChanged runs when the state changes, except through
// SetIsOnWithoutNotify and except for changes made by its own listeners while it runs (so a
// listener that redraws the switch from saved state cannot flip it back and forth for ever).
class Toggle : public UiControl {
 public:
  UiEvent<bool> onValueChanged{this, "onValueChanged"};

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Image* Face() const { return face_.Get(); }
  void SetFace(Image* face);
  // Not owned: sprites live in the sprite library. nullptr for both: sprites untouched.
  void SetFaceSprites(const Sprite* on, const Sprite* off);
  void SetFaceTints(Color on, Color off);

  void DumpState(Json& out) const override;

 protected:
  void OnCreate() override;
  void OnClick() override { SetIsOn(!isOn_); }

 private:
  void Set(bool on, bool notify);
  void UpdateFace();

  bool isOn_ = true;
  bool notifying_ = false;
  Ref<Image> face_;
  const Sprite* onSprite_ = nullptr;
  const Sprite* offSprite_ = nullptr;
  bool tinted_ = false;
  Color onTint_;
  Color offTint_;
};

}  // namespace engine
