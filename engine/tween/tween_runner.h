#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SceneObject;

// Anything with a colour whose alpha a fade can change (sprite renderers, images, labels).
template <class T>
concept Colored = std::derived_from<T, Tracked> && requires(T& target, const T& view, Color c) {
  { view.GetColor() } -> std::convertible_to<Color>;
  target.SetColor(c);
};

// The engine's value animations. The frame loop owns one, provides it to the world and
// advances it once per frame with the scaled frame time, so a time scale of 0 stands every
// tween still. Owns its tweens; a tween whose target or owner is destroyed stops silently,
// without its completion callback.
//
// A tween's first step is the advance after it was made (in the frame loop, the same frame).
// When a tween starts (after its delay), it stops the running tween of the same kind on the
// same target, which ends where it is without its callback: a re-triggered animation takes
// over from wherever the last one had got to. Tweens of different kinds all run.
class TweenRunner {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The object's world position to `to`.
  TweenHandle Move(SceneObject& object, Vec3 to, float duration, TweenOptions options = {});
  // Only the world position's y; x and z stay whatever they are at each step.
  TweenHandle MoveY(SceneObject& object, float y, float duration, TweenOptions options = {});
  // The object's local scale to `to`.
  TweenHandle Scale(SceneObject& object, Vec3 to, float duration, TweenOptions options = {});

  // The alpha of the target's colour to `alpha`; the colour's other channels stay as they
  // are at each step.
  template <Colored T>
  TweenHandle Fade(T& target, float alpha, float duration, TweenOptions options = {}) {
    T* colored = &target;
    return Fade(
        Ref<Tracked>(target), [colored] { return static_cast<Color>(colored->GetColor()).a; },
        [colored](float a) {
          Color c = colored->GetColor();
          c.a = a;
          colored->SetColor(c);
        },
        alpha, duration, std::move(options));
  }
  // Any float property of target (a group's opacity) to `to`, through get and set, which are
  // only called while target is live. One fade per target at a time.
  TweenHandle Fade(Ref<Tracked> target, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration, TweenOptions options = {});

  // Any other float property of target (a picture's draw scale) to `to`, through get and set,
  // which are only called while target is live. One value tween per target at a time.
  TweenHandle Value(Ref<Tracked> target, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration, TweenOptions options = {});

  // Shakes the object's local position (x and y) and returns it exactly to where it was.
  TweenHandle ShakePosition(SceneObject& object, float duration, ShakeSettings shake,
                            TweenOptions options = {});
  // The same for any position of target, through get and set.
  TweenHandle Shake(Ref<Tracked> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    float duration, ShakeSettings shake, TweenOptions options = {});

  // Moves every tween on by scaledDelta seconds (0 or less: none moves, starts or ends).
  // Tweens made by completion callbacks take their first step in the next advance.
  void Advance(float scaledDelta);

  // Tweens waiting for their delay or running.
  int ActiveCount() const;

 private:
  TweenHandle Add(std::shared_ptr<Tween> tween);
  // Ends the running tweens of tween's kind on its target.
  void ReplaceOthers(const Tween& tween);

  // Held shared so that handles can tell when a tween is gone.
  std::vector<std::shared_ptr<Tween>> tweens_;
  bool advancing_ = false;
};

}  // namespace engine
