/*
 * Converts touch phases to and from their script names through one table indexed by the enum's
 * value.
 */
#include "engine/input/input_event.h"

namespace engine {

namespace {

// Must stay in TouchPhase's order, since both functions cast between index and phase.
constexpr std::string_view kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
  return kPhaseNames[static_cast<int>(phase)];
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
  for (int i = 0; i < 5; ++i) {
    if (kPhaseNames[i] == name) return static_cast<TouchPhase>(i);
  }
  return std::nullopt;
}

}  // namespace engine
