#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// A name in the same folder as path (rename only replaces atomically within one file
// system), hidden, and unique per process and call so that two writers never share it.
std::string TempPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1));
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

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = ErrnoText(errno);
    return std::nullopt;
  }
  std::string contents;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    contents.reserve(static_cast<size_t>(info.st_size));
  }
  char buffer[16384];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (why) *why = ErrnoText(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
}

// The folder is not fsynced after the rename. Old-or-new holds without it: the new data is
// on disk before the rename, so whichever name survives a power cut names a whole file. The
// folder fsync would only keep the newest save through a power cut too, and it added about
// 0.3 ms (a third) to each save here (bench_io), on a save that follows every merge.
bool WriteWholeFile(const std::string& path, std::string_view contents) {
  std::string temp = TempPathFor(path);
  auto fail = [&](const char* step, int error) {
    ::unlink(temp.c_str());
    Log::Error("Cannot write " + path + ": " + step + ": " + ErrnoText(error));
    return false;
  };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": cannot create " + temp + ": " + ErrnoText(errno));
    return false;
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
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
  return true;
}

}  // namespace engine
