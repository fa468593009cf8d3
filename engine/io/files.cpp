#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <system_error>
#include <utility>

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

// The folder is not fsynced after the rename. Old-or-new holds without it: the new data is
// on disk before the rename, so whichever name survives a power cut names a whole file. The
// folder fsync would only keep the newest save through a power cut too, and it added about
// 0.3 ms (a third) to each save here (bench_io), on a save that follows every merge.
bool WriteWholeFile(const std::string& path, std::string_view contents, unsigned mode) {
  std::string temp;
  int fd = OpenLockedTemp(path, temp, mode);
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
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return fail("flush", error);
  }
  // Renamed before it is closed, so that the lock covers the file until it has its final
  // name. Once the data is flushed and renamed the save has happened; a close error then
  // has nothing left to lose.
  int renamed = ::rename(temp.c_str(), path.c_str());
  int error = errno;
  ::close(fd);
  if (renamed != 0) return fail("rename", error);
  if (auto hook = afterWrite.load()) hook();
  return true;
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
