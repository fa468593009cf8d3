#pragma once

#include <string>

namespace engine {

// The platform's folder for files an application can always make again (the system may empty
// it): $XDG_CACHE_HOME/NAME, else ~/.cache/NAME on desktop Linux, the app's cache folder on
// Android. Not created here; "" when the platform says nothing about where it is.
std::string CacheFolder(const std::string& appName);

}  // namespace engine
