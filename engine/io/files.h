#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Joins two path parts with one '/'. An empty part gives the other; an absolute b is b.
std::string PathJoin(std::string_view a, std::string_view b);

// True when anything (file, folder, ...) is at path.
bool FileExists(const std::string& path);

// The whole contents of a regular file (a link is followed), or nullopt when it cannot be
// read: missing, no permission, larger than max_bytes, or not a regular file (a FIFO or a
// device is refused without a blocking read). Writes no log line, since a missing file is
// often not an error; the reason goes to *why when given.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* why = nullptr,
                                         size_t max_bytes = size_t{64} << 20);

// Replaces the file at path with contents, atomically: a crash or kill at any moment leaves
// the old file or the new one, never a torn or empty one. The contents go to a temp file
// created new beside it (a link found at that name is never followed; another name is taken)
// that is then renamed over path, which replaces a link at path rather than its target. On
// failure writes an error line naming the file, leaves the old file as it was and returns
// false. The new file gets mode (less the umask); a record holding a secret asks for 0600.
bool WriteWholeFile(const std::string& path, std::string_view contents, unsigned mode = 0644);

// The name WriteWholeFile tries first for its next temp file of path, so that a test can
// plant something there.
std::string NextTempPath(const std::string& path);

// For tests of a full disk: while set, every WriteWholeFile asks it with the path it is
// about to replace, and a nonzero errno (ENOSPC) fails that save as a failed write would.
// Empty (the default) writes normally.
void SetWriteFailureForTests(std::function<int(const std::string& path)> failure);

// Called after every write of WriteWholeFile that succeeded, on the writer's thread (the
// browser build then flushes its storage). One hook at a time; nullptr for none.
void SetAfterWriteHook(void (*hook)());

// Removes the temp files that WriteWholeFile left in folder when its writer was killed:
// only regular files of its own naming that no writer holds any more. Returns how many.
int RemoveStaleTempFiles(const std::string& folder);

}  // namespace engine
