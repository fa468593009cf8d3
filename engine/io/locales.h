#pragma once

#include <string>
#include <vector>

namespace engine {

// The system's preferred locales, most preferred first, as "language" or
// "language_COUNTRY" ("zh_CN", "en"); empty when the system tells none.
std::vector<std::string> PreferredLocales();

}  // namespace engine
