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

// A place or size on the window: the nearest pixel.
inline int TwipsToPx(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
// A point drawn by the code (a line's or a box's corner): the pixel that holds it, so that
// "width - 1" lands on the last pixel of a surface, as the game's drawings expect.
inline int TwipsToPixelIndex(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel)); }

inline QRect ControlRect(const Control& c) {
  return QRect(TwipsToPx(c.Left), TwipsToPx(c.Top), TwipsToPx(c.Width), TwipsToPx(c.Height));
}

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Names in the data files and every caption are UTF-8.
inline QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Sizes by pixels at 96 dots per inch, as the twips are, so the layout does not depend on
// the screen's reported resolution.
QFont ToQFont(const FontSpec& f);

// "Times New Roman" stands for its metric twin on systems that lack it.
void InstallFontSubstitutions();

}  // namespace larkspur
