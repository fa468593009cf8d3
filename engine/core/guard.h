#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

// Writes the error line for an exception that ended a callback.
void ReportCallbackFailure(std::string_view where, std::exception_ptr error);

// The one guard around every callback the engine makes: a missing reference or any other
// failure ends that callback with one error line; the steps it already did stay done and
// the caller goes on. Returns false when the callback failed.
template <class F>
bool Guard(std::string_view where, F&& callback) {
  try {
    callback();
    return true;
  } catch (...) {
    ReportCallbackFailure(where, std::current_exception());
    return false;
  }
}

}  // namespace engine
