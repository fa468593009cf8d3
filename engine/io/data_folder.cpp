#include "engine/io/data_folder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

std::optional<std::string>& Folder() {
  static std::optional<std::string> folder;
  return folder;
}

std::string& ApplicationName() {
  static std::string name;
  return name;
}

}  // namespace

std::string PlatformDataFolder() {
  if (ApplicationName().empty()) {
    Log::Error("No application name for the platform's data folder; using the working folder");
    return ".";
  }
  char* pref = SDL_GetPrefPath(ApplicationName().c_str(), ApplicationName().c_str());
  if (pref == nullptr) {
    Log::Error(std::string("No data folder from the platform (") + SDL_GetError() +
               "); using the working folder");
    return ".";
  }
  std::string folder = pref;
  SDL_free(pref);
  // SDL ends the path with a separator; the rest of the engine joins with PathJoin.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

namespace {

// Creates path and its parents when missing; false with the reason when it is no folder then.
bool MakeFolder(const std::string& path, std::string& why) {
  if (path.empty()) {
    why = "an empty path";
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path, error);
  std::error_code is_folder_error;
  if (!std::filesystem::is_directory(path, is_folder_error)) {
    why = error ? error.message() : "not a folder";
    return false;
  }
  return true;
}

// A temp file left by a killed save would otherwise stay in the folder for ever; one that a
// save under way holds is left alone. A save the power cut off comes back from its last
// durable copy before anything reads the folder.
void Take(const std::string& folder) {
  SettleLastSyncedCopies(folder);
  RemoveStaleTempFiles(folder);
  Folder() = folder;
}

}  // namespace

void SetApplicationName(const std::string& name) {
  ApplicationName() = name;
}

bool SetDataFolder(const std::string& path) {
  if (path.empty()) {
    Log::Error("Cannot use an empty path as the data folder");
    return false;
  }
  std::string why;
  if (!MakeFolder(path, why)) {
    Log::Error("Cannot create the data folder " + path + ": " + why);
    return false;
  }
  Take(path);
  return true;
}

FolderHold HoldDataFolder(const std::string& path, FolderLock& lock, std::string& why) {
  if (!MakeFolder(path, why)) return FolderHold::CannotMake;
  if (!lock.Take(path, why)) {
    // A folder nothing can write in is no other copy's either: the game plays on it unsaved.
    if (::access(path.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES)) {
      why = std::generic_category().message(errno);
      Folder() = path;
      return FolderHold::ReadOnly;
    }
    return FolderHold::Held;
  }
  Take(path);
  return FolderHold::Taken;
}

const std::string& DataFolder() {
  if (!Folder()) Take(PlatformDataFolder());
  return *Folder();
}

}  // namespace engine
