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

// How soon a save is durable, that is, kept through a power cut (fsynced).
enum class Durability {
  // Before WriteWholeFile returns while no sync writer runs; otherwise the writer thread makes
  // it durable shortly after (within about a second), and until then the file's last durable
  // copy stays beside it (see LastSyncedCopyPath).
  Later,
  // Before WriteWholeFile returns, the file and its folder's entry both.
  Now,
};

// Replaces the file at path with contents, atomically: a crash or kill at any moment leaves
// the old file or the new one, never a torn or empty one. The contents go to a temp file
// created new beside it (a link found at that name is never followed; another name is taken)
// that is then renamed over path, which replaces a link at path rather than its target. The
// new file is in place when it returns, whatever the durability. On failure writes an error
// line naming the file, leaves the old file as it was and returns false. The new file gets
// mode (less the umask); a record holding a secret asks for 0600.
inline constexpr unsigned kRecordMode = 0644;
bool WriteWholeFile(const std::string& path, std::string_view contents,
                    Durability durability = Durability::Later, unsigned mode = kRecordMode);

// Starts (true) or stops (false) the thread that makes the saves of Durability::Later
// durable, so that a save costs its caller no wait for the disk. Stopping starts nothing new
// and waits for the pending syncs. Where there are no threads (a browser build) it never
// starts and every save is synced before it returns. Returns whether it runs now.
bool UseSyncWriter(bool on);

// Waits until every save made so far is durable (at once when no writer runs).
void WaitForPendingSyncs();

// The fsyncs made so far: on the threads that save, and on the writer thread.
struct SyncCounts {
  long long onSavingThread = 0;
  long long onWriter = 0;
};
SyncCounts CountedSyncs();

// For tests of a power cut: while held, the writer syncs nothing (a save is then written and
// renamed but not durable); releasing it lets it go on. WaitForPendingSyncs waits for the
// release; stopping the writer does not.
void HoldSyncWriterForTests(bool hold);

// Where the last durable copy of path is kept while a newer save of it is not durable yet
// (".NAME.synced" beside it, a second name of the old file).
std::string LastSyncedCopyPath(const std::string& path);

// At start, before the folder's files are read: a last durable copy left in folder means the
// power went (or the game was killed) before its file's newer save was durable. When the file
// holds its save (anything but nothing or zero bytes) it is made durable and the copy removed;
// otherwise the save never reached the disk, and the copy takes the file's place again (a file
// with bytes in it kept as NAME.bad), with one line. A copy that is not a regular file is
// removed unread. Returns how many files were restored.
int SettleLastSyncedCopies(const std::string& folder);

// The name WriteWholeFile tries first for its next temp file of path, so that a test can
// plant something there.
std::string NextTempPath(const std::string& path);

// For tests of a full disk: while set, every WriteWholeFile asks it with the path it is
// about to replace, and a nonzero errno (ENOSPC) fails that save as a failed write would.
// Empty (the default) writes normally.
void SetWriteFailureForTests(std::function<int(const std::string& path)> failure);

// Called after every write of WriteWholeFile that succeeded, on the thread that saved (the
// browser build then flushes its storage). One hook at a time; nullptr for none.
void SetAfterWriteHook(void (*hook)());

// Removes the temp files that WriteWholeFile left in folder when its writer was killed:
// only regular files of its own naming that no writer holds any more. Returns how many.
int RemoveStaleTempFiles(const std::string& folder);

}  // namespace engine
