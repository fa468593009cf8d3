#include "engine/io/record_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

// How many names (NAME.bad, NAME.bad.1, ...) are tried for one kind of copy.
constexpr int kFreeNames = 100;

// The first of base, base.1, base.2, ... that nothing is at (not even a dangling link);
// empty when all are taken.
std::string FreeName(const std::string& base) {
  for (int i = 0; i < kFreeNames; ++i) {
    std::string name = i == 0 ? base : base + "." + std::to_string(i);
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
  }
  return "";
}

// Records whose bad file could not be moved aside, with the name their saves go to instead
// (empty until the first save picks one).
struct Diverted {
  std::mutex mutex;
  std::map<std::string, std::string> saves;
};

Diverted& DivertedSaves() {
  static Diverted diverted;
  return diverted;
}

// Moves the bad file aside, so that the next save cannot replace the only copy of whatever
// it holds; the text of the error line's ending says where it went.
std::string MoveAside(const std::string& path) {
  std::string bad = FreeName(path + ".bad");
  if (!bad.empty() && std::rename(path.c_str(), bad.c_str()) == 0) return "; moved it to " + bad;
  std::string why =
      bad.empty() ? "every name for a copy is taken" : std::generic_category().message(errno);
  Diverted& diverted = DivertedSaves();
  std::lock_guard<std::mutex> lock(diverted.mutex);
  diverted.saves.emplace(path, "");
  return "; cannot move it aside (" + why + "), so it stays and saves go beside it";
}

}  // namespace

std::optional<Json> LoadRecordFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::string why;
  std::optional<std::string> contents = ReadWholeFile(path, &why, kRecordFileMaxBytes);
  std::optional<Json> record;
  if (contents) {
    record = ParseJson(*contents, &why);
    if (!record) {
      why = "not valid JSON (" + why + ")";
    } else if (!record->is_object()) {
      why = "not a JSON object";
      record.reset();
    }
  }
  if (!record) Log::Error("Cannot load " + path + ": " + why + MoveAside(path));
  return record;
}

bool SaveRecordFile(const std::string& path, const Json& record) {
  std::string target = path;
  {
    Diverted& diverted = DivertedSaves();
    std::lock_guard<std::mutex> lock(diverted.mutex);
    auto it = diverted.saves.find(path);
    if (it != diverted.saves.end()) {
      if (it->second.empty()) {
        it->second = FreeName(path + ".new");
        if (it->second.empty()) {
          Log::Error("Cannot save " + path +
                     ": it holds a bad file that could not be moved "
                     "aside, and every name beside it is taken");
          return false;
        }
        Log::Error("Saving " + path + " as " + it->second + ": " + path +
                   " holds a bad file that could not be moved aside");
      }
      target = it->second;
    }
  }
  return WriteWholeFile(target, DumpCompact(record));
}

}  // namespace engine
