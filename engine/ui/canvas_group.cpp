/*
 * Writes a canvas group's opacity into its state dump.
 */
#include "engine/ui/canvas_group.h"

#include <nlohmann/json.hpp>

namespace engine {

void CanvasGroup::DumpState(Json& out) const {
  out["alpha"] = alpha_;
}

}  // namespace engine
