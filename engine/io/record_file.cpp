#include "engine/io/record_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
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

// The record in the file at path, or nullopt with the reason in why.
std::optional<Json> ReadRecord(const std::string& path, std::string& why) {
  std::optional<std::string> contents = ReadWholeFile(path, &why, kRecordFileMaxBytes);
  if (!contents) return std::nullopt;
  std::optional<Json> record = ParseJson(*contents, &why);
  if (!record) {
    why = "not valid JSON (" + why + ")";
  } else if (!record->is_object()) {
    why = "not a JSON object";
    record.reset();
  }
  return record;
}

bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// A copy saved beside a record (<path>.new, <path>.new.1, ...).
struct Copy {
  std::string name;
  Json record;
  timespec modified;
};

// The most recently written copy beside path that holds a record; a copy that does not is
// named in an error line and left as it is.
std::optional<Copy> NewestSavedBeside(const std::string& path) {
  std::optional<Copy> newest;
  for (int i = 0; i < kFreeNames; ++i) {
    std::string name = path + ".new" + (i == 0 ? "" : "." + std::to_string(i));
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0) break;
    std::string why;
    std::optional<Json> record = ReadRecord(name, why);
    if (!record) {
      Log::Error("Cannot load " + name + ": " + why + "; left it as it is");
      continue;
    }
    if (!newest || Newer(info.st_mtim, newest->modified))
      newest = Copy{name, std::move(*record), info.st_mtim};
  }
  return newest;
}

// Moves the bad file aside, so that the next save cannot replace the only copy of whatever
// it holds; the text of the error line's ending says where it went.
std::string MoveAside(const std::string& path) {
  std::string why;
  std::string bad = SetAside(path, why);
  if (!bad.empty()) return "; moved it to " + bad;
  Diverted& diverted = DivertedSaves();
  std::lock_guard<std::mutex> lock(diverted.mutex);
  diverted.saves.emplace(path, "");
  return "; cannot move it aside (" + why + "), so it stays and saves go beside it";
}

}  // namespace

std::string SetAside(const std::string& path, std::string& why) {
  std::string bad = FreeName(path + ".bad");
  if (!bad.empty() && std::rename(path.c_str(), bad.c_str()) == 0) return bad;
  why = bad.empty() ? "every name for a copy is taken" : std::generic_category().message(errno);
  return "";
}

std::optional<Json> LoadRecordFile(const std::string& path) {
  std::optional<Json> record;
  if (FileExists(path)) {
    std::string why;
    record = ReadRecord(path, why);
    if (!record) Log::Error("Cannot load " + path + ": " + why + MoveAside(path));
  }
  // Saves that went beside a bad file in an earlier run are the newest record unless the
  // file itself has been written since.
  if (std::optional<Copy> copy = NewestSavedBeside(path)) {
    struct stat info;
    if (!record || (::stat(path.c_str(), &info) == 0 && Newer(copy->modified, info.st_mtim))) {
      Log::Info("Read " + path + " from " + copy->name + ", where it was saved while " + path +
                " could not be used");
      record = std::move(copy->record);
    }
    // A bad file that still cannot be moved: its saves go on in that same copy, so that the
    // names beside it do not run out over many runs.
    Diverted& diverted = DivertedSaves();
    std::lock_guard<std::mutex> lock(diverted.mutex);
    auto it = diverted.saves.find(path);
    if (it != diverted.saves.end() && it->second.empty()) it->second = copy->name;
  }
  return record;
}

std::optional<std::string> RecordFileDigest(const std::string& path) {
  std::string target = path;
  {
    Diverted& diverted = DivertedSaves();
    std::lock_guard<std::mutex> lock(diverted.mutex);
    auto it = diverted.saves.find(path);
    if (it != diverted.saves.end()) target = it->second;
  }
  struct stat info;
  if (target.empty() || (::lstat(target.c_str(), &info) != 0 && errno == ENOENT)) {
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadWholeFile(target, nullptr, kRecordFileMaxBytes);
  if (!bytes) return std::string(kUnreadableDigest);
  return RecordDigest(*bytes);
}

std::string RecordDigest(std::string_view bytes) {
  // FNV-1a, 64 bits: tells a changed record from the same one, which is all it is for.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(text);
}

bool SaveRecordFile(const std::string& path, const Json& record, Durability durability) {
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
  return WriteWholeFile(target, DumpCompact(record), durability);
}

}  // namespace engine
