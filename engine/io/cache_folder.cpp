#include "engine/io/cache_folder.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {

std::string CacheFolder(const std::string& appName) {
  if (appName.empty()) return "";
#ifdef __ANDROID__
  // The app's private files folder is .../files; its cache folder stands beside it.
  const char* files = SDL_AndroidGetInternalStoragePath();
  if (!files) return "";
  std::string folder(files);
  const size_t slash = folder.find_last_of('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash) + "/cache";
#else
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    return std::string(xdg) + "/" + appName;
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::string(home) + "/.cache/" + appName;
  }
  return "";
#endif
}

}  // namespace engine
