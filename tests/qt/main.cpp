#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // Window tests never need a display, whoever runs them.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // What the tests save of the window and the robots goes to a folder of this run's own: never
  // the user's settings, nor those of a test program running beside this one.
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  // The game finds its settings file from XDG_CONFIG_HOME, as QSettings does.
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
