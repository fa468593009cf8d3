#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"

namespace engine {

// Reads a record file holding one JSON object.
// A missing file returns nullopt and writes nothing: a missing file is never an error.
// A file that cannot be read, is not valid JSON or is not an object returns nullopt with one
// error line naming it, and is first kept beside itself as <path>.bad (replacing an older
// one), so that the next save cannot destroy the only copy. The caller keeps its values.
std::optional<Json> LoadRecordFile(const std::string& path);

// Writes record as one compact line, atomically (see WriteWholeFile).
bool SaveRecordFile(const std::string& path, const Json& record);

}  // namespace engine
