#pragma once
// One copy of the game at a time on a data folder: an advisory lock on a file in the folder.
// The lock belongs to the open file (flock), so the kernel lets go of it however the process
// ends, and a second open of the file, even in the same process, is refused it.

#include <sys/statfs.h>

#include <string>

namespace larkspur {

inline constexpr const char* kLockFileName = ".larkspur.lock";

class FolderLock {
 public:
  enum class State {
    Held,           // this copy has the folder
    HeldElsewhere,  // another copy has it
    Unavailable,    // no lock could be had here (see Problem)
    HeldLocally,    // held, but on a file system whose locks other views of it may not see
  };

  // The system calls the lock makes, replaceable so that a test can have them answer as some
  // file systems do.
  struct Calls {
    int (*flock)(int fd, int operation);
    int (*fstatfs)(int fd, struct statfs* buf);
  };
  static Calls& SystemCalls();

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting. A lock already held is let go first. An empty folder is no
  // folder: no lock file is made in the root folder in its name.
  State Take(const std::string& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Why the last Take did not give a lock that holds for every copy: the lock file and the
  // reason, for the player. Empty after Held and HeldElsewhere.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace larkspur
