#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

// Writes the error line for an exception that ended a callback.
void ReportCallbackFailure(std::string_view where, std::exception_ptr error);

// The one guard around every callback the engine makes: a missing reference or any other
// failure ends that callback with one error line; the steps it already did stay done and
// the caller goes on. Returns false when the callback failed. where names the callback: a
// string, or a function that makes the string, so that hot paths build it only on failure.
template <class W, class F>
bool Guard(W&& where, F&& callback) {
  try {
    callback();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<W>) {
      ReportCallbackFailure(where(), std::current_exception());
    } else {
      ReportCallbackFailure(where, std::current_exception());
    }
    return false;
  }
}

}  // namespace engine
