/*
 * Keeps the one board scale that the header's inline conversions read, along with the board's
 * origin, and turns font specs into Qt fonts sized in pixels.
 */
#include "ui/qt/qt_convert.h"

#include <QFontDatabase>

namespace larkspur {

namespace {
double boardScale = 1.0;
QPoint boardOrigin;
}  // namespace

QPoint BoardOrigin() { return boardOrigin; }
void SetBoardOrigin(QPoint p) { boardOrigin = p; }

double BoardScale() { return boardScale; }
// Zero, a negative or NaN fails the test and becomes 1.
void SetBoardScale(double s) { boardScale = s > 0 ? s : 1.0; }

QFont ToQFont(const FontSpec& f, double s) {
  QFont font(ToQString(f.Name));
  // 12 points at scale 1.5 give 12 * 1.5 * 96 / 72 = 24 pixels. The floor of 1 is there because Qt
  // rejects a pixel size of zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * s * 96.0 / 72.0))));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void InstallFontSubstitutions() {
  // The game names Windows fonts; their metric-compatible stand-ins keep its layout.
  const QStringList families = QFontDatabase::families();
  if (!families.contains("Times New Roman")) QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  if (!families.contains("MS Sans Serif")) QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

}  // namespace larkspur
