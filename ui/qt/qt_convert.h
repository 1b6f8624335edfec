#pragma once
// Model values to Qt values: twips to pixels, colours, fonts, texts.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>
#include <string>

#include "base/platform.h"
#include "forms/forms.h"

namespace larkspur {

inline constexpr double kTwipsPerPixel = 15.0;

// The board's scale: 1 at the design size, more when the table is fitted to a larger window.
// Only the main window's board and the message dialog follow it; other windows keep 1.
double BoardScale();
void SetBoardScale(double s);

// A place or size on a surface drawn at scale s: the nearest pixel. Every control's place and
// size goes through this one rounding, so that controls keep their places relative to each other.
inline int TwipsToPx(double twips, double s) { return static_cast<int>(std::lround(twips * s / kTwipsPerPixel)); }
inline int TwipsToPx(double twips) { return TwipsToPx(twips, 1.0); }
inline int BoardPx(double twips) { return TwipsToPx(twips, BoardScale()); }
// A point drawn by the code (a line's or a box's corner): the pixel that holds it, so that
// "width - 1" lands on the last pixel of a surface, as the game's drawings expect.
inline int TwipsToPixelIndex(double twips, double s = 1.0) {
  return static_cast<int>(std::floor(twips * s / kTwipsPerPixel));
}

inline QRect ControlRect(const Control& c, double s = 1.0) {
  return QRect(TwipsToPx(c.Left, s), TwipsToPx(c.Top, s), TwipsToPx(c.Width, s), TwipsToPx(c.Height, s));
}
inline QRect BoardRect(const Control& c) { return ControlRect(c, BoardScale()); }
// Where the board's top-left corner lies on the client area: (0, 0) but when it is centred.
QPoint BoardOrigin();
void SetBoardOrigin(QPoint p);

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Names in the data files and every caption are UTF-8.
inline QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Sizes by pixels at 96 dots per inch, as the twips are, so the layout does not depend on
// the screen's reported resolution.
// At scale s the pixel size is scaled, so text is laid out afresh at that size, never stretched.
QFont ToQFont(const FontSpec& f, double s = 1.0);

// "Times New Roman" stands for its metric twin on systems that lack it.
void InstallFontSubstitutions();

}  // namespace larkspur
