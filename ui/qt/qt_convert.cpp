#include "ui/qt/qt_convert.h"

#include <QFontDatabase>

namespace larkspur {

QFont ToQFont(const FontSpec& f) {
  QFont font(ToQString(f.Name));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * 96.0 / 72.0))));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void InstallFontSubstitutions() {
  if (!QFontDatabase::families().contains("Times New Roman"))
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

}  // namespace larkspur
