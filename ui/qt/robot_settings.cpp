#include "ui/qt/robot_settings.h"

#include <QAction>
#include <QObject>
#include <QSettings>

namespace larkspur {

namespace {
constexpr const char* kKey = "robots";
QSettings Settings() { return QSettings(QStringLiteral("Larkspur"), QStringLiteral("Larkspur")); }
}  // namespace

RobotLevel LoadRobotLevel() {
  return Settings().value(kKey).toString() == QStringLiteral("expert") ? RobotLevel::Expert : RobotLevel::Classic;
}

void SaveRobotLevel(RobotLevel level) {
  QSettings s = Settings();
  s.setValue(kKey, level == RobotLevel::Expert ? QStringLiteral("expert") : QStringLiteral("classic"));
}

void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The command sets exactly the level of the entry picked, so the entry says what to keep.
  if (QAction* a = actionNamed("MnuClassic"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Classic); });
  if (QAction* a = actionNamed("MnuExpert"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Expert); });
}

void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed) {
  for (const MenuEntry& e : entries) {
    if (e.Checkable)
      if (QAction* a = actionNamed(e.Name)) {
        a->setCheckable(true);
        if (a->isChecked() != e.Checked) a->setChecked(e.Checked);
      }
    SyncMenuChecks(e.Children, actionNamed);
  }
}

}  // namespace larkspur
