/*
 * Finds out ahead of time whether a path can be written, by asking the file system and creating
 * nothing. The answer holds for the moment of asking, so a later open can still fail.
 */
#include "app/preflight.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/text_excerpt.h"

namespace fruitbox {

namespace {

namespace fs = std::filesystem;

// Why the run may not write in (or to) path, or "".
std::string AccessProblem(const fs::path& path, int mode) {
  if (::access(path.c_str(), mode) == 0) return "";
  return std::strerror(errno);
}

}  // namespace

std::string CheckWritableFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return "it is a folder";
    return AccessProblem(path, W_OK);
  }
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "out.txt" has no parent part and lies in the working directory.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, error))
    return "no folder " + engine::QuotedExcerpt(folder.string());
  return AccessProblem(folder, W_OK | X_OK);
}

std::string CheckDataFolder(const std::string& path) {
  std::error_code error;
  fs::path existing = path;
  // With only /a there, /a/b/c climbs to /a. symlink_status makes a dangling link count as
  // existing, so it is reported and not passed over.
  while (!existing.empty() && !fs::exists(fs::symlink_status(existing, error))) {
    existing = existing.parent_path();
  }
  if (existing.empty()) existing = ".";
  if (!fs::is_directory(existing, error))
    return engine::QuotedExcerpt(existing.string()) + " is not a folder";
  // Nothing needs creating here, and the folder's write permission is not tested.
  if (existing == fs::path(path)) return "";
  std::string why = AccessProblem(existing, W_OK | X_OK);
  return why.empty()
             ? ""
             : "cannot create folders in " + engine::QuotedExcerpt(existing.string()) + ": " + why;
}

}  // namespace fruitbox
