/*
 * Turns the main window's size and maximised flag into two text settings and back; the window's
 * position is not kept.
 */
#include "ui/qt/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/settings_file.h"
#include "ui/qt/user_settings.h"

namespace larkspur {

namespace {
constexpr const char* kSizeKey = "windowSize";
constexpr const char* kMaximisedKey = "windowMaximised";
}  // namespace

void RestoreWindowPlace(QWidget* window) {
  const auto saved = SettingSize(UserSetting(kSizeKey).value_or(""));
  QSize size = saved ? QSize(saved->first, saved->second) : QSize();
  // A default QSize is -1 by -1 and so invalid: without a saved size the window stays as it was
  // made.
  if (size.isValid()) {
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableGeometry().size());
    // The minimum is applied last, so it wins over the screen's bound.
    window->resize(size.expandedTo(window->minimumSizeHint()));
  }
  // Adds the flag to the state after the resize, so the restored size is there to come back to.
  if (SettingIsTrue(UserSetting(kMaximisedKey).value_or("false")))
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPlace(const QWidget* window) {
  // A maximised window keeps the size it had before, to come back to.
  const QSize size = window->isMaximized() ? window->normalGeometry().size() : window->size();
  WriteSettings(UserSettingsPath(), {{kMaximisedKey, FlagSetting(window->isMaximized())},
                                     {kSizeKey, SizeSetting(size.width(), size.height())}});
}

}  // namespace larkspur
