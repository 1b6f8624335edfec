// Card faces: corner indexes, the pip layouts of Two to Ten, the Ace, and the court frame.
#include "ui/card_art/card_art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <array>
#include <span>

namespace larkspur::art {
namespace {

// Pip columns and rows in card pixels. Rows are spread over the pip field the way printed
// cards do it: quarters for the 7 and 8, thirds for the 9 and 10.
constexpr qreal kLeft = 22.5, kMid = 35.5, kRight = 48.5;
constexpr qreal kTop = 17.5, kBottom = 78.5;
// Turns a fraction of the pip field into a y position: 0 gives 17.5, 0.5 gives 48 and 1 gives
// 78.5.
constexpr qreal Row(qreal f) { return kTop + (kBottom - kTop) * f; }

// Centre of one pip in card pixels. Which way up the pip stands is not stored; PaintPips derives
// it from y.
struct PipSpot {
  qreal x;
  qreal y;
};

constexpr std::array<PipSpot, 2> k2 = {{{kMid, Row(0)}, {kMid, Row(1)}}};
constexpr std::array<PipSpot, 3> k3 = {{{kMid, Row(0)}, {kMid, Row(0.5)}, {kMid, Row(1)}}};
constexpr std::array<PipSpot, 4> k4 = {{{kLeft, Row(0)}, {kRight, Row(0)}, {kLeft, Row(1)}, {kRight, Row(1)}}};
constexpr std::array<PipSpot, 5> k5 = {
    {{kLeft, Row(0)}, {kRight, Row(0)}, {kMid, Row(0.5)}, {kLeft, Row(1)}, {kRight, Row(1)}}};
constexpr std::array<PipSpot, 6> k6 = {
    {{kLeft, Row(0)}, {kRight, Row(0)}, {kLeft, Row(0.5)}, {kRight, Row(0.5)}, {kLeft, Row(1)}, {kRight, Row(1)}}};
// The single middle pip sits in the upper half, at y 32.75, so a Seven changes when turned round.
// The Eight adds the mirror pip at 63.25.
constexpr std::array<PipSpot, 7> k7 = {{{kLeft, Row(0)},
                                        {kRight, Row(0)},
                                        {kMid, Row(0.25)},
                                        {kLeft, Row(0.5)},
                                        {kRight, Row(0.5)},
                                        {kLeft, Row(1)},
                                        {kRight, Row(1)}}};
constexpr std::array<PipSpot, 8> k8 = {{{kLeft, Row(0)},
                                        {kRight, Row(0)},
                                        {kMid, Row(0.25)},
                                        {kLeft, Row(0.5)},
                                        {kRight, Row(0.5)},
                                        {kMid, Row(0.75)},
                                        {kLeft, Row(1)},
                                        {kRight, Row(1)}}};
constexpr std::array<PipSpot, 9> k9 = {{{kLeft, Row(0)},
                                        {kRight, Row(0)},
                                        {kLeft, Row(1.0 / 3)},
                                        {kRight, Row(1.0 / 3)},
                                        {kMid, Row(0.5)},
                                        {kLeft, Row(2.0 / 3)},
                                        {kRight, Row(2.0 / 3)},
                                        {kLeft, Row(1)},
                                        {kRight, Row(1)}}};
constexpr std::array<PipSpot, 10> k10 = {{{kLeft, Row(0)},
                                          {kRight, Row(0)},
                                          {kMid, Row(1.0 / 6)},
                                          {kLeft, Row(1.0 / 3)},
                                          {kRight, Row(1.0 / 3)},
                                          {kLeft, Row(2.0 / 3)},
                                          {kRight, Row(2.0 / 3)},
                                          {kMid, Row(5.0 / 6)},
                                          {kLeft, Row(1)},
                                          {kRight, Row(1)}}};

// The spans view arrays with static storage, so they stay valid after the return. A value outside
// 2 to 10 gives an empty span, and PaintPips then draws nothing.
std::span<const PipSpot> PipLayout(int value) {
  switch (value) {
    case 2: return k2;
    case 3: return k3;
    case 4: return k4;
    case 5: return k5;
    case 6: return k6;
    case 7: return k7;
    case 8: return k8;
    case 9: return k9;
    case 10: return k10;
    default: return {};
  }
}

// The Ace is 14, not 1; values without a letter come out as digits.
QString RankText(int value) {
  switch (value) {
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    case 14: return QStringLiteral("A");
    default: return QString::number(value);
  }
}

QFont IndexFont() {
  QFont f(QStringLiteral("Liberation Serif"));
  // Sized in pixels, not points, so the glyphs keep their proportion to the card whatever the
  // device's DPI.
  f.setPixelSize(14);
  f.setBold(true);
  f.setStyleHint(QFont::Serif);
  f.setHintingPreference(QFont::PreferNoHinting);  // the same shapes at every scale
  return f;
}

// Rank above a small pip, centred on x = 8 so that both read inside the strip of a hand.
void PaintIndex(QPainter& p, int value, Suit s) {
  constexpr qreal cx = 8.0;
  const QString text = RankText(value);
  const QFont font = IndexFont();
  const QFontMetricsF fm(font);
  // As a path the text can be measured by its ink. Font metrics would include side bearings and
  // ascent, and the ranks would sit off centre.
  QPainterPath glyphs;
  glyphs.addText(0, 0, font, text);
  const QRectF ink = glyphs.boundingRect();
  p.save();
  p.translate(cx, 3.0);
  // "10" is squeezed so that it keeps to the same column as the single letters.
  const qreal squeeze = ink.width() > 11.0 ? 11.0 / ink.width() : 1.0;
  // Painter transforms apply to the path in reverse order: the ink's top centre is first moved to
  // the origin, then squeezed, then carried to (8, 3). Ink 14 wide would be scaled by 11/14 and
  // span x 2.5 to 13.5. Moving before squeezing keeps the offset in the units in which the ink was
  // measured.
  p.scale(squeeze, 1.0);
  p.translate(-ink.center().x(), -ink.top());
  p.setPen(Qt::NoPen);
  p.setBrush(SuitColour(s));
  p.drawPath(glyphs);
  p.restore();
  // The squeeze acts on x alone, so the measured ink height still holds here. With ink 10 high,
  // the pip's top is at 15 and its centre at 19.5.
  const qreal pipTop = 3.0 + ink.height() + 2.0;
  constexpr qreal pipSize = 9.0;
  DrawPip(p, s, QPointF(cx, pipTop + pipSize / 2), pipSize);
}

void PaintBothIndexes(QPainter& p, int value, Suit s) {
  PaintIndex(p, value, s);
  p.save();
  // Moving to the far corner and then turning by 180 degrees sends (x, y) to (width - x, height -
  // y), so the same call paints the opposite corner upside down. PaintCourt uses the same turn for
  // its lower half.
  p.translate(kCardWidth, kCardHeight);
  p.rotate(180);
  PaintIndex(p, value, s);
  p.restore();
}

void PaintPips(QPainter& p, int value, Suit s) {
  // Nine and Ten pack four pips to a column, so they are a little smaller.
  const qreal pipSize = value >= 9 ? 11.5 : 12.5;
  constexpr qreal middle = kCardHeight / 2;
  for (const PipSpot& spot : PipLayout(value)) {
    // Pips below the middle are drawn upside down, as the lower one of a Two. The 0.01 margin
    // keeps a pip on the middle row upright even if rounding puts it a trace lower.
    DrawPip(p, s, QPointF(spot.x, spot.y), pipSize, spot.y > middle + 0.01);
  }
}

void PaintAce(QPainter& p, Suit s) {
  const QPointF centre(kCardWidth / 2, kCardHeight / 2);
  if (s == Suit::Spades) {
    // The Ace of Spades gets its traditional flourish: a ring round a large pip.
    p.save();
    p.setPen(QPen(QColor(18, 18, 24), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 19.0, 19.0);
    p.setPen(QPen(QColor(18, 18, 24), 0.5));
    p.drawEllipse(centre, 21.0, 21.0);
    p.restore();
    // Suit paths are one unit high, so this pip reaches 14 above and below the centre and stays
    // inside the ring of radius 19.
    DrawPip(p, s, centre, 28.0);
  } else {
    DrawPip(p, s, centre, 30.0);
  }
}

// The framed court picture: one bust, and the same bust turned about the centre.
void PaintCourt(QPainter& p, int value, Suit s) {
  const QRectF frame(15.5, 8.5, 40.0, 79.0);
  // Upper half of the frame, y 8.5 to 48. The frame must stay centred on the card, or the turned
  // half would not meet this one.
  const QRectF top(frame.left(), frame.top(), frame.width(), frame.height() / 2);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(253, 248, 232));
  p.drawRect(frame);
  for (int half = 0; half < 2; ++half) {
    p.save();
    if (half == 1) {
      p.translate(kCardWidth, kCardHeight);
      p.rotate(180);
    }
    // The clip is set after the turn and is read in turned coordinates, so on the second pass the
    // same rectangle limits the bust to the lower half.
    p.setClipRect(top);
    PaintCourtBust(p, top.adjusted(1.0, 1.5, -1.0, 0.0), value, s);
    p.setClipping(false);
    DrawPip(p, s, QPointF(frame.left() + 5.5, frame.top() + 6.0), 8.0);
    p.restore();
  }
  // Without this the cream brush would still be active and the outline's drawRect would cover both
  // busts. The lines come last so that they lie over the busts' edges and the seam between them.
  p.setBrush(Qt::NoBrush);
  const QColor line = IsRed(s) ? QColor(150, 20, 30) : QColor(30, 40, 110);
  p.setPen(QPen(line, 1.0));
  p.drawRect(frame);
  p.setPen(QPen(line, 0.6));
  p.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  p.restore();
}

}  // namespace

// The blank goes down first because its white fill would hide anything painted earlier. Values up
// to 10 take a pip layout, 14 the Ace, and what remains the court frame; the indexes are added
// last, on top.
void PaintFace(QPainter& p, int card) {
  const Suit s = SuitOfCard(card);
  const int value = ValueOfCard(card);
  PaintCardBlank(p, QRectF(0, 0, kCardWidth, kCardHeight), 4.5);
  if (value <= 10) {
    PaintPips(p, value, s);
  } else if (value == 14) {
    PaintAce(p, s);
  } else {
    PaintCourt(p, value, s);
  }
  PaintBothIndexes(p, value, s);
}

}  // namespace larkspur::art
