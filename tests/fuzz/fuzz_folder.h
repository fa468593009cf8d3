#pragma once

// What the game-record fuzz targets share: a data folder of their own (in memory where the
// machine has one, so that a save's flush costs nothing), the shipped catalogue, and plain
// writes and clean-ups that cost no flush.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/data/GameData.h"

namespace fuzz {

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

// The data folder, made once and taken as the game takes it.
inline const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                          "/fruitbox-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr, "a temp folder");
    Check(engine::SetDataFolder(pattern), "the data folder");
    return pattern;
  }();
  return folder;
}

inline void Write(const std::string& name, const std::string& text) {
  std::string path = engine::PathJoin(Folder(), name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
            std::fclose(file) == 0,
        "a file is written");
}

inline std::vector<std::string> Names() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(Folder().c_str());
  Check(dir != nullptr, "the folder opens");
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// Empties the folder for the next input.
inline void Clear() {
  for (const std::string& name : Names())
    ::unlink(engine::PathJoin(Folder(), name).c_str());
}

// The game's data as a start loads it: the shipped catalogue, the records of the folder.
inline GameData Start() {
  Folder();
  return LoadGameData(FRUITBOX_ASSET_DIR "/data");
}

}  // namespace fuzz
