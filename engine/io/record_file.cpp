#include "engine/io/record_file.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string WithoutPrefix(const char* message) {
  std::string text = message;
  size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

std::optional<Json> Bad(const std::string& path, const std::string& contents,
                        const std::string& why) {
  std::string bad = path + ".bad";
  std::string kept = WriteWholeFile(bad, contents) ? "; kept a copy as " + bad : "";
  Log::Error("Cannot load " + path + ": " + why + kept);
  return std::nullopt;
}

}  // namespace

std::optional<Json> LoadRecordFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::string why;
  std::optional<std::string> contents = ReadWholeFile(path, &why);
  if (!contents) {
    // Nothing to copy, so the file itself is moved aside; otherwise the next save would
    // replace the only copy of whatever it holds.
    std::string bad = path + ".bad";
    std::string kept = std::rename(path.c_str(), bad.c_str()) == 0 ? "; moved it to " + bad : "";
    Log::Error("Cannot load " + path + ": " + why + kept);
    return std::nullopt;
  }
  Json record;
  try {
    record = Json::parse(*contents);
  } catch (const Json::exception& error) {
    return Bad(path, *contents, "not valid JSON (" + WithoutPrefix(error.what()) + ")");
  }
  if (!record.is_object()) return Bad(path, *contents, "not a JSON object");
  return record;
}

bool SaveRecordFile(const std::string& path, const Json& record) {
  return WriteWholeFile(path, DumpCompact(record));
}

}  // namespace engine
