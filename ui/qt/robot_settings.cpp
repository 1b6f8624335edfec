#include "ui/qt/robot_settings.h"

#include <QAction>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <cstdlib>

#include "app/app_folders.h"
#include "app/settings_file.h"

namespace larkspur {

namespace {
constexpr const char* kKey = "robots";
constexpr const char* kFitKey = "fitTable";
constexpr const char* kSizeKey = "windowSize";
constexpr const char* kMaximisedKey = "windowMaximised";

// Not QSettings: its lock file can make a write wait for ever, and it reads a settings file of
// any size or kind. The file is the one QSettings used, in its form.
std::string Path() {
  // Qt's test mode keeps the tests' settings away from the user's.
  if (QStandardPaths::isTestModeEnabled())
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Larkspur/Larkspur.conf";
  return LocateSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), PasswordDatabaseHome().c_str());
}
std::optional<std::string> Value(const char* key) { return ReadSetting(Path(), key); }
}  // namespace

std::string SettingsFilePath() { return Path(); }

RobotLevel LoadRobotLevel() { return Value(kKey) == "expert" ? RobotLevel::Expert : RobotLevel::Classic; }

void SaveRobotLevel(RobotLevel level) {
  WriteSettings(Path(), {{kKey, level == RobotLevel::Expert ? "expert" : "classic"}});
}

void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The command sets exactly the level of the entry picked, so the entry says what to keep.
  if (QAction* a = actionNamed("MnuClassic"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Classic); });
  if (QAction* a = actionNamed("MnuExpert"))
    QObject::connect(a, &QAction::triggered, [] { SaveRobotLevel(RobotLevel::Expert); });
}

bool LoadFitTable() { return SettingIsTrue(Value(kFitKey).value_or("false")); }

void SaveFitTable(bool on) { WriteSettings(Path(), {{kFitKey, FlagSetting(on)}}); }

void SaveFitTableOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The entry is checkable, so once triggered its tick is the new choice.
  if (QAction* a = actionNamed("MnuFitTable"))
    QObject::connect(a, &QAction::triggered, [a] { SaveFitTable(a->isChecked()); });
}

void RestoreWindowPlace(QWidget* window) {
  const auto saved = SettingSize(Value(kSizeKey).value_or(""));
  QSize size = saved ? QSize(saved->first, saved->second) : QSize();
  if (size.isValid()) {
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size.expandedTo(window->minimumSizeHint()));
  }
  if (SettingIsTrue(Value(kMaximisedKey).value_or("false")))
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPlace(const QWidget* window) {
  // A maximised window keeps the size it had before, to come back to.
  const QSize size = window->isMaximized() ? window->normalGeometry().size() : window->size();
  WriteSettings(Path(), {{kMaximisedKey, FlagSetting(window->isMaximized())},
                         {kSizeKey, SizeSetting(size.width(), size.height())}});
}

void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed) {
  for (const MenuEntry& e : entries) {
    if (e.Checkable)
      if (QAction* a = actionNamed(e.Name)) {
        a->setCheckable(true);
        if (a->isChecked() != e.Checked) a->setChecked(e.Checked);
      }
    if (QAction* a = actionNamed(e.Name); a && a->isEnabled() != e.Enabled) {
      a->setEnabled(e.Enabled);
      if (!e.Enabled) a->setText(QString::fromStdString(e.Caption));  // it says why
    }
    SyncMenuChecks(e.Children, actionNamed);
  }
}

}  // namespace larkspur
