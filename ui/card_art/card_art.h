// Drawing routines shared by the picture files. All work in logical pixels on a painter
// that is already scaled to the device pixel ratio.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

namespace larkspur::art {

// Suits in deck order: the block of card i is (i - 1) / 13.
enum class Suit { Diamonds = 0, Clubs = 1, Hearts = 2, Spades = 3 };

inline Suit SuitOfCard(int card) { return static_cast<Suit>((card - 1) / 13); }
inline int ValueOfCard(int card) { return (card - 1) % 13 + 2; }  // 2..14, 14 the Ace
inline bool IsRed(Suit s) { return s == Suit::Diamonds || s == Suit::Hearts; }

QColor SuitColour(Suit s);

// The suit's outline in a unit box centred on the origin (about -0.5..0.5 each way).
const QPainterPath& SuitPath(Suit s);

// A pip of the given height centred at c; inverted pips point down, as in the lower half of a card.
void DrawPip(QPainter& p, Suit s, QPointF c, qreal size, bool inverted = false);

// An antialiased, transparent-backed premultiplied image of the logical size at dpr.
QImage RenderArt(QSize logical, qreal dpr, const std::function<void(QPainter&)>& paint);

// The white card with its thin dark edge, filling r.
void PaintCardBlank(QPainter& p, const QRectF& r, qreal radius);

// Whole pictures, in logical coordinates from (0, 0).
void PaintFace(QPainter& p, int card);         // 71 x 96
void PaintBack(QPainter& p, const QRectF& r);  // upright back filling r
void PaintSidewaysBack(QPainter& p);           // 96 x 71
void PaintMarker(QPainter& p);                 // 32 x 32
void PaintTrumpSymbol(QPainter& p, Suit s);    // 32 x 32
void PaintPlayCursor(QPainter& p);             // 32 x 32, hot spot kPlayHotSpot
void PaintNotNowCursor(QPainter& p);           // 32 x 32, hot spot kNotNowHotSpot
void PaintDialogPicture(QPainter& p, int n);   // 32 x 32; 1 smile, 2 frown, 3 court figure
void PaintIcon(QPainter& p);                   // 64 x 64, scaled by the caller

inline constexpr QPoint kPlayHotSpot{2, 1};
inline constexpr QPoint kNotNowHotSpot{16, 16};

// A court figure (11 Jack, 12 Queen, 13 King) as a bust: head and headgear at the top,
// shoulders reaching the bottom of r. Cards mirror it; the dialog uses it whole.
void PaintCourtBust(QPainter& p, const QRectF& r, int value, Suit s);

constexpr qreal kCardWidth = 71;
constexpr qreal kCardHeight = 96;

}  // namespace larkspur::art
