#pragma once

#include <memory>
#include <string>

namespace engine {

// Keeps a data folder to one running process, so that two copies of the application never
// write the same records over each other. A platform without file locks supplies its own.
class FolderLock {
 public:
  virtual ~FolderLock() = default;

  // Takes folder for this process until the lock is destroyed. False, with the reason in
  // why, when another process holds it or the lock cannot be made; then nothing in the
  // folder has been changed.
  virtual bool Take(const std::string& folder, std::string& why) = 0;
};

// The file in the folder that the file lock locks; it stays there, empty.
inline constexpr const char* kFolderLockFileName = ".data-folder.lock";

// An advisory lock (flock) on kFolderLockFileName in the folder. The kernel drops it when
// the process ends, however it ends, so a killed process never leaves the folder held.
std::unique_ptr<FolderLock> MakeFileFolderLock();

}  // namespace engine
