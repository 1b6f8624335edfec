#include "ui/qt/robot_level_setting.h"

#include <QAction>
#include <QObject>

#include "app/settings_file.h"
#include "ui/qt/user_settings.h"

namespace larkspur {

namespace {
constexpr const char* kKey = "robots";
}  // namespace

RobotLevel LoadRobotLevel() { return UserSetting(kKey) == "expert" ? RobotLevel::Expert : RobotLevel::Classic; }

void SaveRobotLevel(RobotLevel level) {
  WriteSettings(UserSettingsPath(), {{kKey, level == RobotLevel::Expert ? "expert" : "classic"}});
}

void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The command sets exactly the level of the entry picked, so the entry says what to keep.
  if (QAction* a = actionNamed("MnuClassic"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Classic); });
  if (QAction* a = actionNamed("MnuExpert"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Expert); });
}

}  // namespace larkspur
