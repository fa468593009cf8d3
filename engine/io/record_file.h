#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/io/json.h"

namespace engine {

// A record file larger than this is refused unread.
inline constexpr size_t kRecordFileMaxBytes = size_t{1} << 20;

// Reads a record file holding one JSON object.
// A missing file returns nullopt and writes nothing: a missing file is never an error.
// A file that cannot be read (not a regular file, larger than kRecordFileMaxBytes, ...), is
// not valid JSON (nested deeper than kJsonMaxDepth too) or is not an object returns nullopt
// with one short error line naming it, and is moved aside to the first free name of
// <path>.bad, <path>.bad.1, ... so that the next save cannot destroy it. The caller keeps
// its values. When it cannot be moved, SaveRecordFile leaves it alone (see there).
std::optional<Json> LoadRecordFile(const std::string& path);

// Writes record as one compact line, atomically (see WriteWholeFile). When LoadRecordFile
// could not move a bad file at path aside, writes to a free name beside it instead
// (<path>.new, <path>.new.1, ...), the same one for the whole run, with one error line
// naming both.
bool SaveRecordFile(const std::string& path, const Json& record);

}  // namespace engine
