#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/platform.h"

namespace larkspur {

FolderLock::State FolderLock::Take(const std::string& folder) {
  Release();
  const std::string path = JoinPath(folder, kLockFileName);
  // Close-on-exec: a program started from the game (the system-information tool) must not go
  // on holding the folder after the game has ended.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock needs no write access: a lock file left read-only still serves.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return State::Unavailable;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    return e == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  }
  fd_ = fd;
  return State::Held;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open file lets the lock go; the file stays, since
  // removing it could let a third copy lock a new file while a second still holds the old.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace larkspur
