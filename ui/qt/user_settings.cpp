#include "ui/qt/user_settings.h"

#include <QStandardPaths>
#include <cstdlib>

#include "app/app_folders.h"
#include "app/settings_file.h"

namespace larkspur {

// Not QSettings: its lock file can make a write wait for ever, and it reads a settings file of
// any size or kind. The file is the one QSettings used, in its form.
std::string UserSettingsPath() {
  // Qt's test mode keeps the tests' settings away from the user's.
  if (QStandardPaths::isTestModeEnabled())
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Larkspur/Larkspur.conf";
  return LocateSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), PasswordDatabaseHome().c_str());
}

std::optional<std::string> UserSetting(const char* key) { return ReadSetting(UserSettingsPath(), key); }

}  // namespace larkspur
