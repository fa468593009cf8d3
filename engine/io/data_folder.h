#pragma once

#include <string>

#include "engine/io/folder_lock.h"

namespace engine {

// The application's data folder, where the record files live. Main thread only.

// The application's name, which names the platform's per-user folder.
void SetApplicationName(const std::string& name);

// Uses path (from --data-dir) as the data folder, creating it and its parents when missing.
// On failure writes an error line, keeps the current folder and returns false.
bool SetDataFolder(const std::string& path);

// The platform's per-user folder for the application's name (the platform creates it), or
// the working folder with an error line when there is none. Takes nothing.
std::string PlatformDataFolder();

// What HoldDataFolder did.
enum class FolderHold {
  Taken,       // the folder is this process's data folder, held by the lock
  CannotMake,  // the folder cannot be created; the current one stays
  Held,        // the lock refused (another process holds it); nothing in it was touched
  ReadOnly,    // the folder cannot be written (why says so): it is the data folder, unheld, and
               // every save fails as on a full disk; no other copy can write in it either
};

// SetDataFolder for a process that keeps the folder to itself: creates it, takes it with
// lock before anything in it is read, written or removed, and only then uses it. The
// reason of a failure goes to why. lock must outlive every use of the folder.
FolderHold HoldDataFolder(const std::string& path, FolderLock& lock, std::string& why);

// The current data folder: the one set by SetDataFolder, otherwise the platform's folder for
// the application's name (created on first use). Falls back to the working folder, with an
// error line, when there is no name or the platform has no such folder.
const std::string& DataFolder();

}  // namespace engine
