#include "engine/tween/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

float Eased(Ease ease, float t) {
  // The ends are exact so that a tween's last step lands on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::OutBack: {
      // The usual overshoot constant: a peak of about 1.1 at 58 % of the way.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace engine
