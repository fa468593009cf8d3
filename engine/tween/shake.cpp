#include "engine/tween/shake.h"

#include <cmath>
#include <utility>

#include "engine/core/random.h"

namespace engine {

namespace {

// More swings than frames cannot be seen; the cap keeps absurd input from eating memory.
constexpr int kMaxSwings = 1000;

int SwingCount(float vibrato, float duration) {
  const float swings = vibrato * duration;
  if (swings >= kMaxSwings) return kMaxSwings;
  if (swings >= 1) return static_cast<int>(std::lround(swings));
  return 1;  // also for NaN
}

}  // namespace

ShakeTween::ShakeTween(Ref<Tracked> target, std::function<Vec3()> get,
                       std::function<void(Vec3)> set, float duration, const ShakeSettings& settings,
                       TweenOptions options)
    : Tween(TweenKind::Shake, std::move(target), duration, std::move(options)),
      get_(std::move(get)),
      set_(std::move(set)) {
  float randomness = settings.randomness >= 0 ? settings.randomness : 0;
  if (randomness > 180) randomness = 180;
  const int count = SwingCount(settings.vibrato, duration);
  swings_.reserve(count);
  // Each swing heads roughly back the way the last one came, strayed by up to randomness.
  float angle = settings.heading ? *settings.heading : Random::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    if (i > 0) angle += 180 + (randomness > 0 ? Random::Range(-randomness, randomness) : 0);
    const float fade = settings.fadeOut ? 1 - static_cast<float>(i) / count : 1;
    const float length = settings.strength * fade;
    const float radians = angle * kDegToRad;
    swings_.push_back({std::cos(radians) * length, std::sin(radians) * length});
  }
}

void ShakeTween::Begin() {
  origin_ = get_();
}

Vec2 ShakeTween::Waypoint(int i) const {
  if (i <= 0 || i > static_cast<int>(swings_.size())) return {};
  return swings_[i - 1];
}

void ShakeTween::Apply(float eased, bool atEnd) {
  if (atEnd) {
    set_(origin_);
    return;
  }
  // Straight legs from the origin through every swing and back to the origin.
  const int legs = static_cast<int>(swings_.size()) + 1;
  const float along = Clamp(eased, 0, 1) * legs;
  int leg = static_cast<int>(along);
  if (leg >= legs) leg = legs - 1;
  const float t = along - leg;
  const Vec2 a = Waypoint(leg);
  const Vec2 b = Waypoint(leg + 1);
  const Vec2 offset = a + (b - a) * t;
  set_(Vec3(origin_.x + offset.x, origin_.y + offset.y, origin_.z));
}

void ShakeTween::Release() {
  set_(origin_);
}

}  // namespace engine
