#pragma once
// One copy of the game at a time on a data folder: an advisory lock on a file in the folder.
// The lock belongs to the open file (flock), so the kernel lets go of it however the process
// ends, and a second open of the file, even in the same process, is refused it.

#include <string>

namespace larkspur {

inline constexpr const char* kLockFileName = ".larkspur.lock";

class FolderLock {
 public:
  enum class State {
    Held,           // this copy has the folder
    HeldElsewhere,  // another copy has it
    Unavailable,    // the folder can hold no lock file (missing, read-only, no locks there)
  };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting. A lock already held is let go first.
  State Take(const std::string& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace larkspur
