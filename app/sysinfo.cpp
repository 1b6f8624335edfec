/*
 * Answers the registry question for the system information program by walking the PATH once per
 * known tool, so a preferred tool in a late folder beats a lesser one in an early folder.
 */
#include "app/sysinfo.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/help_about.h"

namespace larkspur {

namespace {
bool IsExecutableFile(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code form yields false for a missing path instead of throwing; access alone would
  // also accept a folder.
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}
}  // namespace

std::optional<std::string> FindSysInfoTool(const std::string& searchPath) {
  for (const char* tool : kSysInfoTools) {
    size_t start = 0;
    // For "/a:/b" (size 5), start goes 0, 3, 6 and the loop ends.
    while (start <= searchPath.size()) {
      size_t end = searchPath.find(':', start);
      if (end == std::string::npos) end = searchPath.size();
      const std::filesystem::path dir(searchPath.substr(start, end - start));
      start = end + 1;
      if (!dir.is_absolute()) continue;  // "" and "." mean the current folder
      const std::filesystem::path candidate = dir / tool;
      if (IsExecutableFile(candidate)) return candidate.string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> LinuxRegistryValue(const std::string& key, const std::string& valueName) {
  if (key == gREGKEYSYSINFO && valueName == gREGVALSYSINFO) {
    const char* path = std::getenv("PATH");
    return FindSysInfoTool(path ? path : "");
  }
  // The folder value ("Shared Tools Location") has no counterpart here.
  return std::nullopt;
}

}  // namespace larkspur
