#include "app/app_folders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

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

fs::path PerUserFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "larkspur";
  if (home && *home) return fs::path(home) / ".local" / "share" / "larkspur";
  return {};
}
}  // namespace

AppFolders LocateAppFolders(const std::string& programDir, const char* xdgDataHome, const char* home) {
  const fs::path program(programDir);
  std::error_code ec;

  fs::path shared = (program / ".." / "share" / "larkspur").lexically_normal();
  const bool installed = !HoldsDataFiles(program) && fs::is_directory(shared / "data", ec);
  AppFolders f;
  f.appPath = installed ? shared.string() : program.string();
  f.dataPath = f.appPath;
  if (!installed && Writable(program)) return f;

  const fs::path perUser = PerUserFolder(xdgDataHome, home);
  if (perUser.empty()) return f;
  fs::create_directories(perUser, ec);
  if (ec) return f;
  const fs::path fresh = installed ? shared / "data" : program;
  for (const char* name : kDataFileNames) {
    if (fs::exists(perUser / name, ec)) continue;
    fs::copy_file(fresh / name, perUser / name, fs::copy_options::skip_existing, ec);
  }
  f.dataPath = perUser.string();
  return f;
}

}  // namespace larkspur
