#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

// Small behaviours of the authored scenes: how they look and where things end, not rules of
// the game.
namespace game {

// A trigger far below the box: whatever falls into it is removed, so that a fruit pushed out
// of the box, or the arrow fruit that falls through everything, does not fall for ever.
class KillZone : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Fades its object's SpriteRenderer out once it starts (the merge burst).
class FadeOut : public engine::Behaviour {
 public:
  float delay = 0;
  float duration = 0.5f;

 protected:
  void OnStart() override;
};

// Keeps the reference view (9 x 16 units about the camera) whole on any window, as the
// canvases keep their 1080 x 1920 reference whole: a wider window shows more at the sides,
// a taller one more above and below. The background is scaled to cover the whole view,
// standing on its bottom edge.
class ViewFit : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> background;  // has a SpriteRenderer; may be unset

  // The camera's half height on a screen of this aspect (width / height).
  static float HalfHeightFor(float aspect);

 protected:
  void OnStart() override { Fit(); }
  void OnFrame() override { Fit(); }

 private:
  void Fit();
};

// Shows another label's text, and its opacity times this label's own: a label's shadow that
// follows what code writes into the label, or the face of a popup whose shadow code fades.
class TextEcho : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> source;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float ownAlpha = 1;  // as authored
};

// The experience bar's fill: its width follows the run's experience through the hub.
class ExpBarFill : public engine::Behaviour {
 public:
  float fullWidth = 0;  // canvas units, the width of a full bar

  void Show(int experience, int maxExperience);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
