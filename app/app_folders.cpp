/*
 * Chooses the folder the program's own files are read from and the one the player's files are kept
 * in, and reports whether the second can be used. LocateAppFolders tells an installed copy from
 * one with its data files beside it, then tries the per-user folders in order until one can be
 * written. It reports no failure itself: CheckDataFolder looks at the chosen path afterwards and
 * words the message.
 */
#include "app/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace larkspur {

namespace fs = std::filesystem;

namespace {
bool HoldsDataFiles(const fs::path& dir) {
  std::error_code ec;
  for (const char* name : kDataFileNames)
    if (!fs::is_regular_file(dir / name, ec)) return false;
  return true;
}

bool Writable(const fs::path& dir) { return ::access(dir.c_str(), W_OK) == 0; }

// Relative folders are invalid in these variables and are ignored.
bool Absolute(const char* dir) { return dir && *dir && fs::path(dir).is_absolute(); }

std::vector<fs::path> PerUserFolders(const char* xdgDataHome, const char* home, const char* passwdHome) {
  std::vector<fs::path> folders;
  if (Absolute(xdgDataHome)) folders.push_back(fs::path(xdgDataHome) / "larkspur");
  for (const char* h : {home, passwdHome}) {
    if (!Absolute(h)) continue;
    const fs::path dir = fs::path(h) / ".local" / "share" / "larkspur";
    if (folders.empty() || folders.back() != dir) folders.push_back(dir);
  }
  return folders;
}

const char* const kNothingKept = " The game plays on, but a saved game, new names and statistics will not be kept.";
}  // namespace

AppFolders LocateAppFolders(const std::string& programDir, const char* xdgDataHome, const char* home,
                            const char* passwdHome) {
  const fs::path program(programDir);
  std::error_code ec;

  // Worked out on the text alone, without the disk: /usr/bin gives /usr/share/larkspur.
  fs::path shared = (program / ".." / "share" / "larkspur").lexically_normal();
  const bool installed = !HoldsDataFiles(program) && fs::is_directory(shared / "data", ec);
  AppFolders f;
  f.appPath = installed ? shared.string() : program.string();
  f.dataPath = f.appPath;
  if (!installed && Writable(program)) return f;

  const std::vector<fs::path> perUser = PerUserFolders(xdgDataHome, home, passwdHome);
  const fs::path fresh = installed ? shared / "data" : program;
  for (const fs::path& dir : perUser) {
    // A failure here is not examined, since the next line tests what counts: that the folder
    // stands and can be written.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec) || !Writable(dir)) continue;
    for (const char* name : kDataFileNames) {
      // A file the player already has is kept; only missing ones are filled in, so later starts
      // leave saves alone.
      if (fs::exists(dir / name, ec)) continue;
      fs::copy_file(fresh / name, dir / name, fs::copy_options::skip_existing, ec);
    }
    f.dataPath = dir.string();
    return f;
  }
  // Nowhere to write: a copy run where it was built still reads its own files; an installed
  // copy names the folder it would have used, and its installation is never written.
  if (installed) f.dataPath = perUser.empty() ? std::string() : perUser.front().string();
  return f;
}

std::string PasswordDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // The entry's strings live in buf, so it grows until they fit: from 16384 it can double six
  // times, up to 1048576 bytes, and then gives up.
  while (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
    buf.resize(buf.size() * 2);
  return found && found->pw_dir ? found->pw_dir : std::string();
}

DataFolderCheck CheckDataFolder(const std::string& dataPath) {
  DataFolderCheck c;
  if (dataPath.empty()) {
    c.problem = std::string("Larkspur has no folder to keep its files in: no home folder is known.") + kNothingKept;
    return c;
  }
  std::error_code ec;
  c.exists = fs::is_directory(dataPath, ec);
  int e = 0;
  // A plain file at the path gives ENOTDIR and nothing there ENOENT; for a folder, the errno left
  // by access in Writable is taken at once, before another call can change it.
  if (!c.exists) e = fs::exists(dataPath, ec) ? ENOTDIR : ENOENT;
  else if (!Writable(dataPath)) e = errno;
  if (e != 0) {
    c.problem = "Larkspur cannot keep its files in " + dataPath + ": " + std::generic_category().message(e) + "." +
                kNothingKept;
  }
  return c;
}

}  // namespace larkspur
