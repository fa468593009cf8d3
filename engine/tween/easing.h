#pragma once

namespace engine {

// How a tween's progress maps to its value: in-curves start slowly, out-curves end slowly;
// OutBack runs about 10 % past its end, then settles back on it (a pop).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, OutBack };

// The eased value of progress t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
float Eased(Ease ease, float t);

}  // namespace engine
