#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/errors.h"
#include "storage/record.h"

namespace larkspur {

namespace {

std::string Reason(int e) { return std::generic_category().message(e); }

[[noreturn]] void ThrowSaveError(const std::string& path, int e) {
  if (e == EACCES || e == EPERM || e == EROFS) {
    throw GameError(err::kPermissionDenied, "Permission denied: " + path + " could not be saved: " + Reason(e));
  }
  throw GameError(err::kPathFileAccess, "Path/File access error: " + path + " could not be saved: " + Reason(e));
}

[[noreturn]] void ThrowReadError(const std::string& path, int e) {
  if (e == ENOENT || e == ENOTDIR) throw GameError(err::kFileNotFound, "File not found: " + path);
  if (e == EACCES || e == EPERM) {
    throw GameError(err::kPermissionDenied, "Permission denied: " + path + " could not be read: " + Reason(e));
  }
  throw GameError(err::kPathFileAccess, "Path/File access error: " + path + " could not be read: " + Reason(e));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result: a failing close can be the first sign of a lost write.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string ReadDataFile(const std::string& path) {
  // Non-blocking open: a pipe or device put in a data file's place must not hang the start-up.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) ThrowReadError(path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowReadError(path, errno);
  if (!S_ISREG(st.st_mode)) {
    throw GameError(err::kPathFileAccess, "Path/File access error: " + path + " is not a regular file");
  }
  std::string data;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowReadError(path, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > kMaxDataFileSize) {
      throw GameError(err::kPathFileAccess, "Path/File access error: " + path + " is larger than " +
                                                std::to_string(kMaxDataFileSize) + " bytes and cannot be a data file");
    }
  }
  return data;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  std::string temp;
  int tempFd = -1;
  for (int attempt = 0; attempt < 100 && tempFd < 0; ++attempt) {
    temp = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
    tempFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (tempFd < 0 && errno != EEXIST) ThrowSaveError(path, errno);
  }
  if (tempFd < 0) ThrowSaveError(path, EEXIST);
  Fd fd(tempFd);

  auto fail = [&](int e) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    ThrowSaveError(path, e);
  };

  // Keep the old file's permissions; a new file gets the usual ones (0666 less the umask).
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);

  if (!WriteAll(fd.get(), contents)) fail(errno);
  if (::fsync(fd.get()) != 0) fail(errno);
  if (fd.Close() != 0) fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);

  // Make the rename itself durable; a folder that cannot be synced still holds the new file.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace larkspur
