#pragma once

#include <string>

namespace engine {

// The application's data folder, where the record files live. Main thread only.

// Uses path (from --data-dir) as the data folder, creating it and its parents when missing.
// On failure writes an error line, keeps the current folder and returns false.
bool SetDataFolder(const std::string& path);

// The current data folder: the one set by SetDataFolder, otherwise the platform's folder for
// this application (created on first use). Falls back to the working folder, with an error
// line, when the platform has none.
const std::string& DataFolder();

}  // namespace engine
