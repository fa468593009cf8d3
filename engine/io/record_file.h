#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {

// A record file larger than this is refused unread.
inline constexpr size_t kRecordFileMaxBytes = size_t{1} << 20;

// Reads a record file holding one JSON object. When saves of path went beside it in an
// earlier run (<path>.new, ...) and the newest of those copies was written after path (or
// path holds nothing usable), that copy is the record, with a line saying so; while path
// still cannot be moved aside, this run's saves go on in that same copy.
//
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
bool SaveRecordFile(const std::string& path, const Json& record,
                    Durability durability = Durability::Later);

// Moves the file at path to the first free name of <path>.bad, <path>.bad.1, ... and returns
// that name; "" with the reason in why when it cannot be moved.
std::string SetAside(const std::string& path, std::string& why);

// What RecordFileDigest gives for a file that is there but cannot be read.
inline constexpr const char* kUnreadableDigest = "unreadable";

// A digest of the file that a save of path would replace (path, or the copy its saves go
// to): 16 hex digits of a 64-bit hash of its bytes; nullopt when there is no file yet, and
// kUnreadableDigest when it cannot be read. Equal digests mean the record has not changed.
std::optional<std::string> RecordFileDigest(const std::string& path);
// The digest RecordFileDigest gives a file that holds bytes.
std::string RecordDigest(std::string_view bytes);

}  // namespace engine
