#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

struct ShakeSettings {
  float strength = 1;     // the largest offset, in the shaken value's units
  float vibrato = 10;     // swings per second
  float randomness = 90;  // degrees by which a swing may stray from straight back (0 to 180)
  bool fadeOut = true;    // the swings shrink towards the end
  // The first swing's heading in degrees; unset, it is drawn from engine::Random. With a
  // heading and a randomness of 0 the shake draws nothing, so it can play in a seeded run
  // without changing the draws after it.
  std::optional<float> heading = std::nullopt;
};

// Shakes a position in its plane about where it was when the shake started, and ends exactly
// there. Killed or replaced while running, it puts the position back first. The swings are
// drawn from engine::Random when the shake is made (unless the settings leave nothing to
// draw), so a seeded run repeats.
class ShakeTween : public Tween {
 public:
  ShakeTween(Ref<Tracked> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
             float duration, const ShakeSettings& settings, TweenOptions options);

 protected:
  void Begin() override;
  void Apply(float eased, bool atEnd) override;
  void Release() override;

 private:
  // Offset of waypoint i: the origin at 0 and at the end, the swings between.
  Vec2 Waypoint(int i) const;

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec2> swings_;
  Vec3 origin_;
};

}  // namespace engine
