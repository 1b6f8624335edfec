#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/platform.h"

namespace larkspur {

namespace {
// A FUSE file system (a bindfs view, say) keeps flock locks to itself unless it passes them on:
// a copy that reaches the same folder another way does not see them.
constexpr long kFuseMagic = 0x65735546;
}  // namespace

FolderLock::Calls& FolderLock::SystemCalls() {
  static Calls calls{::flock, ::fstatfs};
  return calls;
}

FolderLock::State FolderLock::Take(const std::string& folder) {
  Release();
  problem_.clear();
  if (folder.empty()) {
    problem_ = "there is no data folder";
    return State::Unavailable;
  }

  const std::string path = JoinPath(folder, kLockFileName);
  auto unavailable = [&](int e) {
    problem_ = path + ": " + std::generic_category().message(e);
    return State::Unavailable;
  };
  // Close-on-exec: a program started from the game (the system-information tool) must not go
  // on holding the folder after the game has ended.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock needs no write access: a lock file left read-only still serves.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return unavailable(errno);
  while (SystemCalls().flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return State::HeldElsewhere;
    return unavailable(e);
  }
  fd_ = fd;
  struct statfs fs {};
  if (SystemCalls().fstatfs(fd, &fs) == 0 && static_cast<long>(fs.f_type) == kFuseMagic) {
    problem_ = path + ": its file system may not show the lock to a copy that reaches the folder another way";
    return State::HeldLocally;
  }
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
