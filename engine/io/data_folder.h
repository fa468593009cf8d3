#pragma once

#include <string>

namespace engine {

// The application's data folder, where the record files live. Main thread only.

// The application's name, which names the platform's per-user folder.
void SetApplicationName(const std::string& name);

// Uses path (from --data-dir) as the data folder, creating it and its parents when missing.
// On failure writes an error line, keeps the current folder and returns false.
bool SetDataFolder(const std::string& path);

// The current data folder: the one set by SetDataFolder, otherwise the platform's folder for
// the application's name (created on first use). Falls back to the working folder, with an
// error line, when there is no name or the platform has no such folder.
const std::string& DataFolder();

}  // namespace engine
