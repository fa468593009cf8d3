/*
 * Keeps a tween's clock and life cycle and leaves the value itself to the subclass's Begin, Apply
 * and Release. AddTime has to return true before Start, and Start has to come before Update. Once
 * Kill, a failed step or the last Update has set over_, nothing here clears it.
 */
#include "engine/tween/tween.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Time left below this counts as none, so that float durations summed from float frame
// steps do not spill into one more frame.
constexpr double kSlack = 1e-5;

const char* KindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Move:
      return "Move";
    case TweenKind::MoveY:
      return "MoveY";
    case TweenKind::Scale:
      return "Scale";
    case TweenKind::Fade:
      return "Fade";
    case TweenKind::Shake:
      return "Shake";
    case TweenKind::Value:
      return "Value";
  }
  return "Tween";
}

// A null target fails both casts and so reaches the last line.
std::string DescribeTarget(const Tracked* target) {
  if (auto* object = dynamic_cast<const SceneObject*>(target)) return object->Path();
  if (auto* component = dynamic_cast<const Component*>(target)) {
    return component->TypeName() + " on " + component->Owner().Path();
  }
  return "a destroyed target";
}

// Negative or NaN durations and delays run as 0, with an error line naming the tween.
double CheckedTime(float seconds, const char* what, const Tween& tween) {
  if (seconds >= 0) return seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  Log::Error(tween.Describe() + ": " + what + " " + text + " is not a time; using 0");
  return 0;
}

}  // namespace

Tween::Tween(TweenKind kind, Ref<Tracked> target, float duration, TweenOptions options)
    : kind_(kind),
      target_(std::move(target)),
      owner_(std::move(options.owner)),
      hasOwner_(owner_.RawToken() != nullptr),
      duration_(0),
      delay_(0),
      ease_(options.ease),
      onComplete_(std::move(options.onComplete)) {
  // CheckedTime may call Describe, so kind_ and target_ must be set by now.
  duration_ = CheckedTime(duration, "duration", *this);
  delay_ = CheckedTime(options.delay, "delay", *this);
}

// hasOwner_ tells a tween that never had an owner from one whose owner has died; only the latter
// stops.
bool Tween::Live() const {
  return target_.IsLive() && (!hasOwner_ || owner_.IsLive());
}

void Tween::Kill() {
  if (over_) return;
  over_ = true;
  onComplete_ = nullptr;
  // Before Start there is nothing for Release to undo, and a dead target must not be touched.
  if (started_ && Live()) Try([this] { Release(); });
}

bool Tween::AddTime(double seconds) {
  elapsed_ += seconds;
  return elapsed_ + kSlack >= delay_;
}

void Tween::Start() {
  started_ = true;
  Try([this] { Begin(); });
}

void Tween::Update() {
  const double run = elapsed_ - delay_;
  const bool atEnd = run + kSlack >= duration_;
  // A duration of 0 is at its end on the first step, so the division is skipped; 0.5 s into a 2 s
  // run gives 0.25.
  const float progress = atEnd ? 1.0f : static_cast<float>(run / duration_);
  if (!Try([&] { Apply(Eased(ease_, progress), atEnd); }) || !atEnd) return;
  // Set before the callback, so a Kill from inside it returns at once.
  over_ = true;
  // Moved out first: the callback may start tweens, and its captures die with it.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) Guard(Describe() + ", on completion", done);
}

template <class F>
bool Tween::Try(F&& step) {
  try {
    step();
    return true;
  } catch (...) {
    ReportCallbackFailure(Describe(), std::current_exception());
    over_ = true;
    onComplete_ = nullptr;
    return false;
  }
}

std::string Tween::Describe() const {
  return std::string(KindName(kind_)) + " tween of " + DescribeTarget(target_.Get());
}

}  // namespace engine
