#include "ui/qt/robot_settings.h"

#include <QAction>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace larkspur {

namespace {
constexpr const char* kKey = "robots";
constexpr const char* kFitKey = "fitTable";
constexpr const char* kSizeKey = "windowSize";
constexpr const char* kMaximisedKey = "windowMaximised";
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

bool LoadFitTable() { return Settings().value(kFitKey, false).toBool(); }

void SaveFitTable(bool on) {
  QSettings s = Settings();
  s.setValue(kFitKey, on);
}

void SaveFitTableOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The entry is checkable, so once triggered its tick is the new choice.
  if (QAction* a = actionNamed("MnuFitTable"))
    QObject::connect(a, &QAction::triggered, [a] { SaveFitTable(a->isChecked()); });
}

void RestoreWindowPlace(QWidget* window) {
  const QSettings s = Settings();
  QSize size = s.value(kSizeKey).toSize();
  if (size.isValid()) {
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size.expandedTo(window->minimumSizeHint()));
  }
  if (s.value(kMaximisedKey, false).toBool()) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPlace(const QWidget* window) {
  QSettings s = Settings();
  s.setValue(kMaximisedKey, window->isMaximized());
  // A maximised window keeps the size it had before, to come back to.
  s.setValue(kSizeKey, window->isMaximized() ? window->normalGeometry().size() : window->size());
}

void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed) {
  for (const MenuEntry& e : entries) {
    if (e.Checkable)
      if (QAction* a = actionNamed(e.Name)) {
        a->setCheckable(true);
        if (a->isChecked() != e.Checked) a->setChecked(e.Checked);
      }
    if (!e.Enabled)
      if (QAction* a = actionNamed(e.Name); a && a->isEnabled()) {
        a->setEnabled(false);
        a->setText(QString::fromStdString(e.Caption));  // it says why
      }
    SyncMenuChecks(e.Children, actionNamed);
  }
}

}  // namespace larkspur
