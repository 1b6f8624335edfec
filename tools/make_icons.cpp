// Writes the program's icon into a hicolor icon-theme tree: <folder>/<n>x<n>/apps/larkspur.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "ui/card_art/icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <folder>\n");
    return 2;
  }
  // Has to come before the QGuiApplication, which chooses its platform when built. With offscreen
  // the tool needs no display; a value already set wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int px : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // Both %2 marks are filled by the one arg(px): 48 gives 48x48/apps.
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(px);
    if (!QDir().mkpath(dir)) return 1;
    const QImage icon = larkspur::RenderIcon(px);
    if (icon.isNull() || !icon.save(dir + "/larkspur.png")) return 1;
  }
  return 0;
}
