#pragma once
// The system information program on Linux, found where the original system keeps it in its
// registry: an equivalent desktop tool, if one is installed.

#include <optional>
#include <string>

namespace larkspur {

// The tools tried, in order.
inline constexpr const char* kSysInfoTools[] = {"gnome-system-monitor", "kinfocenter", "hardinfo"};

// The full path of the first tool found as an executable file in `searchPath` (a
// colon-separated list of folders). Only absolute folders are searched, so a program in the
// current folder is never picked up.
std::optional<std::string> FindSysInfoTool(const std::string& searchPath);

// The registry as the game asks it on Linux: the system information program's "PATH" value
// answers with the tool found on the PATH; every other value is absent.
std::optional<std::string> LinuxRegistryValue(const std::string& key, const std::string& valueName);

}  // namespace larkspur
