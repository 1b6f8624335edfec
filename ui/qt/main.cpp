// Larkspur: the program. The game runs its own loop; Qt only draws and queues what the user does.
#include <QApplication>

#include "base/platform.h"
#include "ui/qt/program.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
  using namespace larkspur;
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  // The game decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();

  QtPlatform qt;
  return RunProgram(qt);
}
