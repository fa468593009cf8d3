#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace engine {

// What every tween takes besides its target, end value and duration.
struct TweenOptions {
  Ease ease = Ease::Linear;
  // Seconds of scaled time before it starts; it reads its start value when it starts.
  float delay = 0;
  // Runs once when the tween reaches its end, behind the engine's guard. Never runs for a
  // tween that was killed, replaced, or whose target or owner is gone.
  std::function<void()> onComplete = nullptr;
  // When set, the tween also stops silently once this is destroyed: give the behaviour whose
  // members onComplete uses, when that is not the target itself.
  Ref<Tracked> owner = nullptr;
};

// The kinds that replace each other: a tween that starts stops the running one of the same
// kind on the same target.
enum class TweenKind { Move, MoveY, Scale, Fade, Shake, Value };

// One running animation of a value of a target object or component. Made and owned by the
// TweenRunner, which steps it on scaled time; subclasses read and write the value.
class Tween {
 public:
  Tween(TweenKind kind, Ref<Tracked> target, float duration, TweenOptions options);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenKind Kind() const { return kind_; }
  const Tracked* Target() const { return target_.Get(); }

  // Waiting for its delay or running, and its target and owner still there.
  bool Active() const { return !over_ && Live(); }
  bool Started() const { return started_; }

  // Stops it where it is without the completion callback; a shake goes back to its origin.
  void Kill();

  // --- Driven by the runner ---

  // Adds scaled time; true once the delay is over (the tween should start or go on).
  bool AddTime(double seconds);
  // Reads the start value; a failure writes one error line and ends the tween.
  void Start();
  // Writes the value for the time reached; at the end writes the end value exactly, then runs
  // the completion callback.
  void Update();

  // "Move tween of Canvas/Popup" for error lines.
  std::string Describe() const;

 protected:
  bool Live() const;

  // Reads the start value from the target.
  virtual void Begin() = 0;
  // Writes the value for eased progress; atEnd is the last step, which must land exactly.
  virtual void Apply(float eased, bool atEnd) = 0;
  // Killed or replaced while running.
  virtual void Release() {}

 private:
  // Runs a step of the subclass; a failure writes one error line and ends the tween.
  template <class F>
  bool Try(F&& step);

  TweenKind kind_;
  Ref<Tracked> target_;
  Ref<Tracked> owner_;
  bool hasOwner_;
  double duration_;
  double delay_;
  Ease ease_;
  std::function<void()> onComplete_;
  double elapsed_ = 0;
  bool started_ = false;
  bool over_ = false;
};

}  // namespace engine
