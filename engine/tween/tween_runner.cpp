/*
 * Turns requests for an animation into tweens and steps them together. The builders wrap a pair of
 * accessors in a ValueTween or ShakeTween and hand it to Add, which stores it in tweens_ and
 * returns a weak handle. Advance then makes three passes: it starts tweens whose delay has run
 * out, updates the started ones and erases those no longer active.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/value_tween.h"

namespace engine {

TweenHandle TweenRunner::Move(SceneObject& object, Vec3 to, float duration, TweenOptions options) {
  // The accessors hold a raw pointer, which works because the same object is the tween's target
  // and they are called only while it is live.
  SceneObject* o = &object;
  return Add(std::make_shared<ValueTween<Vec3>>(
      TweenKind::Move, Ref<Tracked>(object), [o] { return o->Position(); },
      [o](Vec3 p) { o->SetPosition(p); }, to, duration, std::move(options)));
}

// A Move on the same object is another kind and keeps running; whichever is later in tweens_
// writes y last.
TweenHandle TweenRunner::MoveY(SceneObject& object, float y, float duration, TweenOptions options) {
  SceneObject* o = &object;
  return Add(std::make_shared<ValueTween<float>>(
      TweenKind::MoveY, Ref<Tracked>(object), [o] { return o->Position().y; },
      [o](float value) {
        Vec3 p = o->Position();
        p.y = value;
        o->SetPosition(p);
      },
      y, duration, std::move(options)));
}

TweenHandle TweenRunner::Scale(SceneObject& object, Vec3 to, float duration, TweenOptions options) {
  SceneObject* o = &object;
  return Add(std::make_shared<ValueTween<Vec3>>(
      TweenKind::Scale, Ref<Tracked>(object), [o] { return o->LocalScale(); },
      [o](Vec3 s) { o->SetLocalScale(s); }, to, duration, std::move(options)));
}

TweenHandle TweenRunner::Fade(Ref<Tracked> target, std::function<float()> get,
                              std::function<void(float)> set, float to, float duration,
                              TweenOptions options) {
  return Add(std::make_shared<ValueTween<float>>(TweenKind::Fade, std::move(target), std::move(get),
                                                 std::move(set), to, duration, std::move(options)));
}

TweenHandle TweenRunner::Value(Ref<Tracked> target, std::function<float()> get,
                               std::function<void(float)> set, float to, float duration,
                               TweenOptions options) {
  return Add(std::make_shared<ValueTween<float>>(TweenKind::Value, std::move(target),
                                                 std::move(get), std::move(set), to, duration,
                                                 std::move(options)));
}

TweenHandle TweenRunner::ShakePosition(SceneObject& object, float duration, ShakeSettings shake,
                                       TweenOptions options) {
  SceneObject* o = &object;
  return Shake(
      Ref<Tracked>(object), [o] { return o->LocalPosition(); },
      [o](Vec3 p) { o->SetLocalPosition(p); }, duration, shake, std::move(options));
}

TweenHandle TweenRunner::Shake(Ref<Tracked> target, std::function<Vec3()> get,
                               std::function<void(Vec3)> set, float duration, ShakeSettings shake,
                               TweenOptions options) {
  return Add(std::make_shared<ShakeTween>(std::move(target), std::move(get), std::move(set),
                                          duration, shake, std::move(options)));
}

TweenHandle TweenRunner::Add(std::shared_ptr<Tween> tween) {
  // Made first, since the push below empties tween.
  TweenHandle handle(tween);
  tweens_.push_back(std::move(tween));
  return handle;
}

void TweenRunner::ReplaceOthers(const Tween& tween) {
  for (const auto& other : tweens_) {
    // A tween still waiting for its delay is spared; it will stop this one when it starts, if this
    // one still runs.
    if (other.get() != &tween && other->Started() && other->Kind() == tween.Kind() &&
        other->Target() == tween.Target()) {
      other->Kill();
    }
  }
}

void TweenRunner::Advance(float scaledDelta) {
  // A completion callback that advanced the runner would step tweens twice in one frame.
  if (advancing_) return;
  advancing_ = true;
  // A NaN or negative delta becomes 0 and skips both loops, but the erase still runs.
  const double step = scaledDelta > 0 ? scaledDelta : 0;
  // By index over the tweens there were at the start: callbacks may add more. Starts come
  // first, so that a tween replaced this frame does not take one more step.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count && step > 0; ++i) {
    Tween& tween = *tweens_[i];
    // AddTime is tested before Started so that running tweens gain time here too. With a delay of
    // 0.1 and steps of 0.06, the second step reaches 0.12, and the tween starts and updates in
    // that same call.
    if (!tween.Active() || !tween.AddTime(step) || tween.Started()) continue;
    // Before Start, because a replaced shake puts its position back and the new shake must read
    // that as its origin.
    ReplaceOthers(tween);
    tween.Start();
  }
  for (size_t i = 0; i < count && step > 0; ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];  // kept: its callback may grow the list
    if (tween->Active() && tween->Started()) tween->Update();
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !tween->Active(); });
  advancing_ = false;
}

int TweenRunner::ActiveCount() const {
  // Killed tweens stay listed until the next erase, so the list's size would overcount.
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Active(); }));
}

}  // namespace engine
