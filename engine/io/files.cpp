#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

constexpr std::string_view kTempMark = ".tmp-";

std::atomic<unsigned>& TempCounter() {
  static std::atomic<unsigned> counter{0};
  return counter;
}

std::atomic<void (*)()> afterWrite{nullptr};

// A name in the same folder as path (rename only replaces atomically within one file
// system), hidden, and unique per process and call so that two writers never share it:
// ".NAME.tmp-PID-N". RemoveStaleTempFiles matches exactly this form.
std::string TempName(const std::string& path, unsigned number) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
         std::to_string(number);
}

std::string TempPathFor(const std::string& path) {
  return TempName(path, TempCounter().fetch_add(1));
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsTempName(std::string_view name) {
  size_t mark = name.rfind(kTempMark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  std::string_view tail = name.substr(mark + kTempMark.size());
  size_t dash = tail.find('-');
  return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) &&
         AllDigits(tail.substr(dash + 1));
}

// Creates the temp file for path and locks it for as long as it stays open, which tells
// RemoveStaleTempFiles that its writer is alive. The name is created new (O_EXCL), so that
// nothing already there, a planted link least of all, is ever opened or followed: a taken
// name gets the next one. A cleaner may remove the file between the open and the lock; then
// another name is taken too.
int OpenLockedTemp(const std::string& path, std::string& temp, unsigned mode) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fd;
    }
    // Without lock support the write goes on unlocked: a save matters more than a cleanup.
    struct stat info;
    if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &info) == 0 && info.st_nlink > 0)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// A browser build without threads syncs every save before it returns.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

std::atomic<long long> savingThreadSyncs{0};
std::atomic<long long> writerSyncs{0};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFd(int fd, bool onWriter) {
  (onWriter ? writerSyncs : savingThreadSyncs).fetch_add(1);
  return ::fsync(fd) == 0;
}

// Syncs what is at path now (a file, or a folder's entries); false with errno set when it
// cannot. A link is not followed.
bool SyncPath(const std::string& path, bool onWriter) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = SyncFd(fd, onWriter);
  int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

// How long the writer gathers saves before it syncs them.
constexpr std::chrono::milliseconds kGathering{250};

// The saves renamed into place but not durable yet, each by the generation of its last save,
// and the thread that syncs them. Every rename of a Later save happens under the mutex, so
// that the writer never takes a file for synced that was replaced after it synced it.
struct SyncWriter {
  // A temp file made ahead for the next save of a path, open and locked, so that the save
  // itself only writes and renames.
  struct Spare {
    int fd = -1;
    std::string temp;
  };

  std::mutex mutex;
  std::condition_variable wake;  // the writer: something to sync or make, or stop
  std::condition_variable idle;  // the waiters: nothing pending
  std::map<std::string, std::uint64_t> pending;
  std::chrono::steady_clock::time_point due;  // when the pending saves are synced
  std::map<std::string, Spare> spares;
  std::set<std::string> wanted;  // paths whose next save wants a spare
  std::uint64_t generation = 0;
  bool running = false;
  bool stopping = false;
  bool held = false;
  bool busy = false;
  int waiters = 0;  // callers of WaitForPendingSyncs: no gathering while they wait
  std::thread thread;

  ~SyncWriter() { Stop(); }

  void Stop() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!running) return;
    stopping = true;
    wake.notify_all();
    lock.unlock();
    thread.join();
    lock.lock();
    for (auto& [path, spare] : spares) {
      ::unlink(spare.temp.c_str());
      ::close(spare.fd);
    }
    spares.clear();
    wanted.clear();
    running = false;
    stopping = false;
  }

  // The spare for path's next save, or none (fd -1).
  Spare TakeSpare(const std::string& path) {
    auto it = spares.find(path);
    if (it == spares.end()) return {};
    Spare spare = std::move(it->second);
    spares.erase(it);
    // Still the file at its name (nothing removed or renamed it meanwhile, not even a forked
    // copy of this process): else the save makes its own.
    struct stat open;
    struct stat named;
    if (::fstat(spare.fd, &open) == 0 && ::lstat(spare.temp.c_str(), &named) == 0 &&
        open.st_ino == named.st_ino && open.st_dev == named.st_dev)
      return spare;
    ::close(spare.fd);
    return {};
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      if (!wanted.empty() && !stopping) {
        const std::string path = *wanted.begin();
        wanted.erase(wanted.begin());
        lock.unlock();
        Spare spare;
        spare.fd = OpenLockedTemp(path, spare.temp, kRecordMode);
        lock.lock();
        if (spare.fd >= 0 && !spares.count(path)) {
          spares.emplace(path, std::move(spare));
        } else if (spare.fd >= 0) {
          ::unlink(spare.temp.c_str());
          ::close(spare.fd);
        }
        continue;
      }
      // The saves of a short while go in one round: a merge storm then costs a few syncs a
      // second, not one per save, and a save is still durable well within a second.
      const bool free = !held || stopping;
      if (!pending.empty() && free &&
          (stopping || waiters > 0 || std::chrono::steady_clock::now() >= due)) {
        SyncRound(lock);
        continue;
      }
      if (stopping && pending.empty()) break;
      if (!pending.empty() && free) {
        wake.wait_until(lock, due);
      } else {
        wake.wait(lock);
      }
    }
    busy = false;
    idle.notify_all();
  }

  void SyncRound(std::unique_lock<std::mutex>& lock) {
    const std::map<std::string, std::uint64_t> batch = pending;
    busy = true;
    lock.unlock();
    std::set<std::string> failed;
    std::set<std::string> folders;
    for (const auto& [path, generation] : batch) {
      folders.insert(FolderOf(path));
      if (!SyncPath(path, true) && errno != ENOENT) {
        failed.insert(path);
        Log::Error("Cannot make the save of " + path + " durable: " + ErrnoText(errno) +
                   "; its last durable copy stays beside it");
      }
    }
    // The renames themselves: without the folder's sync a power cut could bring back the old
    // name. A folder that cannot be synced (some file systems refuse) changes nothing.
    for (const std::string& folder : folders)
      SyncPath(folder, true);
    lock.lock();
    for (const auto& [path, generation] : batch) {
      auto it = pending.find(path);
      if (it == pending.end() || it->second != generation) continue;  // saved again since
      if (!failed.count(path)) ::unlink(LastSyncedCopyPath(path).c_str());
      pending.erase(it);
    }
    busy = false;
    idle.notify_all();
  }
};

SyncWriter& Writer() {
  static SyncWriter writer;
  return writer;
}

// Before a Later save replaces path while its current file is durable: a second name for that
// file, so that a power cut before the new one is durable still finds it. A copy there already
// is older than what is pending and durable, and stays; anything else at that name (a planted
// link) is replaced, never followed.
void KeepLastSyncedCopy(const std::string& path) {
  const std::string copy = LastSyncedCopyPath(path);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (::lstat(copy.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return;
    ::unlink(copy.c_str());
  }
  if (::link(path.c_str(), copy.c_str()) != 0)
    Log::Error("Cannot keep the last durable copy of " + path + ": " + ErrnoText(errno));
}

// Puts the unsynced file temp at path. A rename over a file makes some file systems (ext4)
// start writing the new file out at once, which costs the saving thread as much as the rest
// of the save (bench_frame_cost, BM_SaveStalls); exchanging the two names does not, and the
// old file, left at temp, is removed (its last durable copy, when it is one, has a name of
// its own). Anything but a regular file at path, or a system without the exchange, gets the
// plain rename. Returns 0, or -1 with errno.
int ReplaceUnsynced(const std::string& temp, const std::string& path) {
// Not on Android, whose app sandbox may refuse the call outright on older versions.
#if defined(__linux__) && !defined(__ANDROID__) && defined(SYS_renameat2)
  constexpr unsigned kExchange = 1u << 1;  // RENAME_EXCHANGE
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      ::syscall(SYS_renameat2, AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), kExchange) == 0) {
    ::unlink(temp.c_str());
    return 0;
  }
#endif
  return ::rename(temp.c_str(), path.c_str());
}

// True when bytes hold nothing a save wrote: what a file renamed before its data reached the
// disk can come back as after a power cut.
bool NeverWritten(std::string_view bytes) {
  for (char c : bytes) {
    if (c != '\0') return false;
  }
  return true;
}

std::function<int(const std::string&)>& WriteFailure() {
  static std::function<int(const std::string&)> failure;
  return failure;
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::string PathJoin(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  if (b.front() == '/') return std::string(b);
  std::string joined(a);
  if (joined.back() != '/') joined += '/';
  joined += b;
  return joined;
}

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* why,
                                         size_t max_bytes) {
  auto fail = [&](int fd, const std::string& reason) -> std::optional<std::string> {
    if (fd >= 0) ::close(fd);
    if (why) *why = reason;
    return std::nullopt;
  };
  // O_NONBLOCK so that opening a FIFO does not wait for a writer; it means nothing for a
  // regular file, the only kind read on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(fd, ErrnoText(errno));
  struct stat info;
  if (::fstat(fd, &info) != 0) return fail(fd, ErrnoText(errno));
  if (S_ISDIR(info.st_mode)) return fail(fd, "is a folder");
  if (!S_ISREG(info.st_mode)) return fail(fd, "not a regular file");
  std::string too_big = "larger than " + std::to_string(max_bytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > max_bytes) return fail(fd, too_big);

  std::string contents;
  contents.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(fd, ErrnoText(errno));
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (static_cast<size_t>(got) > max_bytes - contents.size()) return fail(fd, too_big);
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
}

// Without a writer thread the folder is not fsynced after a Later save's rename: old-or-new
// holds without it (the new data is on disk before the rename), and it cost a third of each
// save, on a save that follows every merge. The writer thread syncs the folder too, off the
// frame.
bool WriteWholeFile(const std::string& path, std::string_view contents, Durability durability,
                   unsigned mode) {
  SyncWriter& writer = Writer();
  std::string temp;
  int fd = -1;
  // A spare is made with the usual mode; a record that asks for another makes its own.
  if (durability == Durability::Later && mode == kRecordMode) {
    std::lock_guard<std::mutex> lock(writer.mutex);
    if (writer.running) {
      SyncWriter::Spare spare = writer.TakeSpare(path);
      fd = spare.fd;
      temp = std::move(spare.temp);
    }
  }
  if (fd < 0) fd = OpenLockedTemp(path, temp, mode);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": cannot create " + temp + ": " + ErrnoText(errno));
    return false;
  }
  auto fail = [&](const char* step, int error) {
    ::unlink(temp.c_str());
    Log::Error("Cannot write " + path + ": " + step + ": " + ErrnoText(error));
    return false;
  };
  if (int failure = WriteFailure() ? WriteFailure()(path) : 0; failure != 0) {
    ::close(fd);
    return fail("write", failure);
  }
  if (!WriteAll(fd, contents)) {
    int error = errno;
    ::close(fd);
    return fail("write", error);
  }
  std::unique_lock<std::mutex> lock(writer.mutex);
  const bool deferred = durability == Durability::Later && writer.running;
  if (!deferred) {
    lock.unlock();
    if (!SyncFd(fd, false)) {
      int error = errno;
      ::close(fd);
      return fail("flush", error);
    }
  } else if (!writer.pending.count(path)) {
    KeepLastSyncedCopy(path);
  }
  // Renamed before it is closed, so that the lock covers the file until it has its final
  // name. Once the data is written and renamed the save has happened (a killed process loses
  // nothing of it); a close error then has nothing left to lose.
  int renamed = deferred ? ReplaceUnsynced(temp, path) : ::rename(temp.c_str(), path.c_str());
  int error = errno;
  ::close(fd);
  if (renamed != 0) {
    // The copy stays until the writer finds the file durable; the file is still the old one.
    return fail("rename", error);
  }
  if (deferred) {
    if (writer.pending.empty()) writer.due = std::chrono::steady_clock::now() + kGathering;
    writer.pending[path] = ++writer.generation;
    writer.wanted.insert(path);
    writer.wake.notify_one();
    lock.unlock();
  } else if (durability == Durability::Now) {
    SyncPath(FolderOf(path), false);
  }
  if (auto hook = afterWrite.load()) hook();
  return true;
}

bool UseSyncWriter(bool on) {
  SyncWriter& writer = Writer();
  if (!on) {
    writer.Stop();
    return false;
  }
  if (!kHasThreads) return false;
  std::lock_guard<std::mutex> lock(writer.mutex);
  if (!writer.running) {
    writer.running = true;
    writer.thread = std::thread([&writer] { writer.Run(); });
  }
  return true;
}

void WaitForPendingSyncs() {
  SyncWriter& writer = Writer();
  std::unique_lock<std::mutex> lock(writer.mutex);
  if (!writer.running) return;
  ++writer.waiters;
  writer.wake.notify_all();
  writer.idle.wait(lock, [&writer] { return writer.pending.empty() && !writer.busy; });
  --writer.waiters;
}

SyncCounts CountedSyncs() {
  return {savingThreadSyncs.load(), writerSyncs.load()};
}

void HoldSyncWriterForTests(bool hold) {
  SyncWriter& writer = Writer();
  std::lock_guard<std::mutex> lock(writer.mutex);
  writer.held = hold;
  writer.wake.notify_all();
}

std::string LastSyncedCopyPath(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".synced";
}

int SettleLastSyncedCopies(const std::string& folder) {
  constexpr std::string_view kCopyEnd = ".synced";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> copies;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() > kCopyEnd.size() + 1 && name[0] == '.' && name.ends_with(kCopyEnd))
      copies.emplace_back(name.substr(1, name.size() - kCopyEnd.size() - 1));
  }
  ::closedir(dir);
  int restored = 0;
  for (const std::string& name : copies) {
    const std::string path = PathJoin(folder, name);
    const std::string copy = LastSyncedCopyPath(path);
    struct stat info;
    if (::lstat(copy.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) {
      ::unlink(copy.c_str());
      continue;
    }
    std::optional<std::string> bytes;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      bytes = ReadWholeFile(path, nullptr, size_t{64} << 20);
    if (bytes && !NeverWritten(*bytes)) {
      SyncPath(path, false);
      SyncPath(folder, false);
      ::unlink(copy.c_str());
      continue;
    }
    std::string kept;
    if (bytes && !bytes->empty()) {
      kept = path + ".bad";
      for (int i = 1; i < 100 && ::lstat(kept.c_str(), &info) == 0; ++i)
        kept = path + ".bad." + std::to_string(i);
      if (::rename(path.c_str(), kept.c_str()) != 0) kept.clear();
    }
    if (::rename(copy.c_str(), path.c_str()) != 0) {
      Log::Error("Cannot restore " + path + " from its last durable copy " + copy + ": " +
                 ErrnoText(errno));
      continue;
    }
    SyncPath(folder, false);
    ++restored;
    Log::Error("Restored " + path + " from its last durable copy: its newer save did not reach " +
               "the disk before the power went" + (kept.empty() ? "" : "; kept it as " + kept));
  }
  return restored;
}

void SetAfterWriteHook(void (*hook)()) {
  afterWrite.store(hook);
}

std::string NextTempPath(const std::string& path) {
  return TempName(path, TempCounter().load());
}

void SetWriteFailureForTests(std::function<int(const std::string& path)> failure) {
  WriteFailure() = std::move(failure);
}

// Held by a lock rather than judged by the process id in the name: ids are reused (a
// container starts the game with the same id every time) and mean nothing across process
// namespaces, while the kernel drops a dead writer's lock for certain.
int RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name)) continue;
    std::string path = PathJoin(folder, entry->d_name);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
      Log::Info("Removed " + path + ", left by a save that was cut off");
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace engine
