#pragma once
// The per-user settings file, where the preferences the data files do not hold are kept (the
// robots' level, Fit Table, the window's place).

#include <optional>
#include <string>

namespace larkspur {

// The file's path: the usual per-user configuration place, or the tests' own in Qt's test mode.
std::string UserSettingsPath();
// The value kept under `key`, if any.
std::optional<std::string> UserSetting(const char* key);

}  // namespace larkspur
