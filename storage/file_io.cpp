#include "storage/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "storage/record.h"

namespace larkspur {

namespace {

std::string Reason(int e) { return std::generic_category().message(e); }

[[noreturn]] void ThrowSaveError(const std::string& path, int e, const std::string& detail = {}) {
  const std::string reason = detail.empty() ? Reason(e) : detail + ": " + Reason(e);
  if (e == EACCES || e == EPERM || e == EROFS) {
    throw GameError(err::kPermissionDenied, "Permission denied: " + path + " could not be saved: " + reason);
  }
  throw GameError(err::kPathFileAccess, "Path/File access error: " + path + " could not be saved: " + reason);
}

[[noreturn]] void ThrowNotRegular(const std::string& path) {
  throw GameError(err::kPathFileAccess,
                  "Path/File access error: " + path + " could not be saved: it is not a regular file");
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

struct PathParts {
  std::string folder;  // empty, or ending in '/'
  std::string base;
};

PathParts Split(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Where a write to `path` lands: symbolic links followed to the end of their chain, which need
// not exist yet. Replacing the link itself would leave its target stale.
std::string FollowLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    if (hops == 40) ThrowSaveError(path, ELOOP);
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n < 0) ThrowSaveError(path, errno);
    if (n == 0) ThrowSaveError(path, ENOENT);
    if (static_cast<size_t>(n) == link.size()) continue;  // grew since lstat: read it again
    link.resize(static_cast<size_t>(n));
    if (link[0] != '/') link.insert(0, Split(p).folder);
    p = std::move(link);
  }
}

bool InGroup(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  const int got = ::getgroups(n, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The read, write and search bits that apply to this process. Root is judged as the owner, so
// a file made read-only stays so for root too.
unsigned AccessBits(const struct stat& st) {
  const uid_t uid = ::geteuid();
  if (uid == 0 || uid == st.st_uid) return (st.st_mode >> 6) & 7u;
  if (InGroup(st.st_gid)) return (st.st_mode >> 3) & 7u;
  return st.st_mode & 7u;
}

constexpr int kTempAttempts = 100;

// Temporary files are named ".<file>.<pid>.<n>.tmp", so that the next start can tell whose
// they were. Returns the open file, or -1 with errno set.
int CreateTemp(const std::string& folder, const std::string& base, std::string& name) {
  const std::string stem = folder + "." + base + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    name = stem + std::to_string(attempt).append(".tmp");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Exactly the names CreateTemp gives for `base`: ".<base>.<pid>.<n>.tmp", the numbers as
// std::to_string writes them and n below kTempAttempts. Anything else in the folder may be the
// player's own, however like ours it looks.
bool IsTempOf(std::string_view name, std::string_view base, pid_t& writer) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() < 2 + base.size() + kTail.size() || name[0] != '.' || name.substr(1, base.size()) != base ||
      name[1 + base.size()] != '.' || !name.ends_with(kTail)) {
    return false;
  }
  std::string_view rest = name.substr(2 + base.size(), name.size() - 2 - base.size() - kTail.size());
  auto number = [&rest](int64_t& out) {
    const size_t dot = rest.find('.');
    const std::string_view digits = rest.substr(0, dot);
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
      return false;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), out);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    return true;
  };
  int64_t pid = 0, attempt = 0;
  if (!number(pid) || rest.empty() || !number(attempt) || !rest.empty()) return false;
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || attempt >= kTempAttempts) return false;
  writer = static_cast<pid_t>(pid);
  return true;
}

// This process writes only inside ReplaceFile, so a file of its own number found outside it
// was left by an earlier process that had the same number.
bool WriterGone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

void SyncFolder(const std::string& folder) {
  // Makes a rename durable; a folder that cannot be synced still holds the new file.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// Gives the file at `target` the second name `copy`, replacing an earlier `copy` that is a
// regular file; anything else of that name (a folder, a link, a pipe) is the player's and
// stays. Another name for the same file costs nothing and needs no permission to read it; where
// the file system has no such names (or the copy is in another one), the bytes are copied.
// Returns 0, or the error number.
int KeepCopy(const std::string& target, const std::string& copy, const std::string& folder,
             const std::string& copyBase) {
  struct stat st {};
  if (::lstat(copy.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return EEXIST;
  if (::link(target.c_str(), copy.c_str()) == 0) return 0;
  if (errno == EEXIST && ::unlink(copy.c_str()) == 0 && ::link(target.c_str(), copy.c_str()) == 0) return 0;

  Fd in(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) return errno;
  std::string temp;
  Fd out(CreateTemp(folder, copyBase, temp));
  if (out.get() < 0) return errno;
  auto fail = [&](int e) {
    out.Close();
    ::unlink(temp.c_str());
    return e;
  };
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(in.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    if (!WriteAll(out.get(), std::string_view(buf, static_cast<size_t>(n)))) return fail(errno);
  }
  if (::fsync(out.get()) != 0) return fail(errno);
  if (out.Close() != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return e;
  }
  if (::rename(temp.c_str(), copy.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return e;
  }
  return 0;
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
                                                std::to_string(kMaxDataFileSize) +
                                                " bytes and cannot be a data file");
    }
  }
  return data;
}

void ReplaceFile(const std::string& path, std::string_view contents, std::string_view keepOldAs) {
  const std::string target = FollowLinks(path);
  const PathParts at = Split(target);

  // Only a regular file is ever replaced: a rename over a device, a pipe or a socket (run as
  // root, /dev/null itself) would put a plain file in the system's place.
  struct stat old {};
  const bool hadFile = ::lstat(target.c_str(), &old) == 0;
  if (hadFile && S_ISDIR(old.st_mode)) ThrowSaveError(path, EISDIR);
  if (hadFile && !S_ISREG(old.st_mode)) ThrowNotRegular(path);
  if (hadFile) {
    const unsigned bits = AccessBits(old);
    if ((bits & 4) != 0 && (bits & 2) == 0) {
      throw GameError(err::kPermissionDenied,
                      "Permission denied: " + path + " could not be saved: the file is read-only");
    }
  }

  std::string temp;
  Fd fd(CreateTemp(at.folder, at.base, temp));
  if (fd.get() < 0) ThrowSaveError(path, errno);
  auto fail = [&](int e, const std::string& detail = {}) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    ThrowSaveError(path, e, detail);
  };

  // The old file's permissions, or the usual ones for a new file (0666 less the umask); either
  // way the owner can read and write it, or the next start could not read it back.
  struct stat made {};
  if (::fstat(fd.get(), &made) == 0) {
    const mode_t mode = ((hadFile ? old.st_mode : made.st_mode) & 07777) | S_IRUSR | S_IWUSR;
    if ((made.st_mode & 07777) != mode) ::fchmod(fd.get(), mode);
  }

  if (!WriteAll(fd.get(), contents)) fail(errno);
  if (::fsync(fd.get()) != 0) fail(errno);
  if (fd.Close() != 0) fail(errno);
  if (hadFile && !keepOldAs.empty()) {
    // Beside the name the game knows, the data folder's, also when it is a link to elsewhere.
    // A copy that cannot be kept (a folder of that name) must not cost the new contents: the
    // copy is for looking at later, the new contents are what the player has just done.
    const PathParts named = Split(path);
    KeepCopy(target, path + std::string(keepOldAs), named.folder, named.base + std::string(keepOldAs));
  }
  // What stands there may have changed while the new contents were written.
  struct stat now {};
  if (::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode) && !S_ISDIR(now.st_mode)) {
    ::unlink(temp.c_str());
    ThrowNotRegular(path);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  SyncFolder(at.folder);
}

namespace {
int RemoveStaleTempsOf(const PathParts& at, const std::vector<std::string>& bases) {
  DIR* dir = ::opendir(at.folder.empty() ? "." : at.folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    pid_t writer = 0;
    for (const std::string& base : bases) {
      if (IsTempOf(e->d_name, base, writer) && WriterGone(writer)) {
        stale.emplace_back(e->d_name);
        break;
      }
    }
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : stale) {
    if (::unlink((at.folder + name).c_str()) == 0) ++removed;
  }
  return removed;
}
}  // namespace

int RemoveStaleTempFiles(const std::string& path, std::string_view keepOldAs) {
  std::string target;
  try {
    target = FollowLinks(path);
  } catch (const GameError&) {
    target = path;
  }
  // The file's own temporary files lie beside its target, those of its kept copy beside the
  // name itself (and beside the target, where earlier versions made them).
  const PathParts at = Split(target);
  const PathParts named = Split(path);
  const std::string suffix(keepOldAs);
  std::vector<std::string> bases = {at.base};
  if (!suffix.empty()) bases.push_back(at.base + suffix);
  int removed = RemoveStaleTempsOf(at, bases);
  if (target != path && !suffix.empty()) removed += RemoveStaleTempsOf(named, {named.base + suffix});
  return removed;
}

}  // namespace larkspur
