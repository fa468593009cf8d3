/*
 * Holds a folder through an flock on an open descriptor, which Take keeps only once the lock is
 * won and the destructor closes to release it.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/io/files.h"

namespace engine {

namespace {

class FileFolderLock : public FolderLock {
 public:
  ~FileFolderLock() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Take(const std::string& folder, std::string& why) override {
    std::string path = PathJoin(folder, kFolderLockFileName);
    // Never truncated or written: opening an existing lock file leaves it as it is.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      why = "cannot open " + path + ": " + std::generic_category().message(errno);
      return false;
    }
    // Fails at once instead of waiting; a repeat Take of the held folder fails too, since flock
    // ties locks to each open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Copied first because close may overwrite errno.
      int error = errno;
      ::close(fd);
      why = error == EWOULDBLOCK ? "another copy of the game is using it"
                                 : "cannot lock " + path + ": " + std::generic_category().message(error);
      return false;
    }
    // Released only now, so a failed Take keeps the earlier folder.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<FolderLock> MakeFileFolderLock() {
  return std::make_unique<FileFolderLock>();
}

}  // namespace engine
