/*
 * Turns a caught exception into one error line by rethrowing it, so that the catch clauses can
 * tell its type. MissingReference derives from std::exception and so has to be caught first.
 */
#include "engine/core/guard.h"

namespace engine {

void ReportCallbackFailure(std::string_view where, std::exception_ptr error) {
  std::string line;
  try {
    std::rethrow_exception(error);
  } catch (const MissingReference& e) {
    line = "MissingReference: a " + std::string(e.what()) + " that is not set or was destroyed";
  } catch (const std::exception& e) {
    line = std::string("Exception: ") + e.what();
  } catch (...) {
    line = "Exception: unknown";
  }
  line += " (in ";
  line += where;
  line += ")";
  Log::Error(line);
}

}  // namespace engine
