// The court figures: King with crown and sword, Queen with tiara and flower, Jack with cap
// and halberd. Drawn as a bust in a 100 x 100 box that is stretched to the target rectangle.
#include "ui/card_art/card_art.h"

#include <QPainter>
#include <QPolygonF>

namespace larkspur::art {
namespace {

// PaletteFor fills these by position, so swapping the two fields would exchange robe and accent in
// the figures.
struct Palette {
  QColor robe;
  QColor accent;
};

const QColor kInk(35, 28, 28);
const QColor kGold(238, 186, 44);
const QColor kFlesh(250, 218, 186);
const QColor kRed(196, 28, 40);
const QColor kBlue(38, 72, 172);

// King and Jack test accent against kGold, and Queen tests robe against kBlue, to keep details
// visible. Those tests compare colour values, so a palette given a slightly different gold or blue
// would slip past them.
Palette PaletteFor(Suit s) {
  switch (s) {
    case Suit::Diamonds: return {kRed, kBlue};
    case Suit::Hearts: return {kBlue, kRed};
    case Suit::Clubs: return {kRed, QColor(40, 40, 48)};
    case Suit::Spades: return {kBlue, kGold};
  }
  // Reached only by a value outside the four enumerators, such as SuitOfCard(53), which yields 52
  // / 13 = 4.
  return {kRed, kBlue};
}

// Widths are in units of the 100 x 100 box, so PaintCourtBust's scale thins or thickens the line
// along with the shape.
QPen InkPen(qreal w = 1.6) { return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Leaves its pen and brush set on the painter, so the next direct draw call must choose its own.
void Fill(QPainter& p, const QPainterPath& path, const QColor& c, qreal pen = 1.6) {
  p.setPen(InkPen(pen));
  p.setBrush(c);
  p.drawPath(path);
}

// Leaves the painter with no pen: a drawLine straight after a Dot would draw nothing, which is why
// callers set a pen first.
void Dot(QPainter& p, QPointF c, qreal r, const QColor& col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawEllipse(c, r, r);
}

void Robe(QPainter& p, const Palette& pal) {
  QPainterPath robe;
  // The hem lies at 101, one unit below the box, which puts its ink line past the bottom edge.
  // Nothing here clips it.
  robe.moveTo(4, 101);
  robe.lineTo(9, 74);
  robe.quadTo(16, 59, 38, 55);
  robe.lineTo(62, 55);
  robe.quadTo(84, 59, 91, 74);
  robe.lineTo(96, 101);
  robe.closeSubpath();
  Fill(p, robe, pal.robe);
  // Sleeves in the accent colour with gold cuffs, as the printed courts have their colour blocks.
  for (int side : {-1, 1}) {
    // Multiplying by side mirrors the sleeve about x = 50: the shoulder point is at 20 for -1 and
    // at 80 for 1.
    QPainterPath sleeve;
    sleeve.moveTo(50 + side * 30, 62);
    sleeve.quadTo(50 + side * 42, 72, 50 + side * 44, 101);
    sleeve.lineTo(50 + side * 28, 101);
    sleeve.quadTo(50 + side * 27, 80, 50 + side * 30, 62);
    sleeve.closeSubpath();
    Fill(p, sleeve, pal.accent, 1.2);
    p.setPen(QPen(kGold, 2.2));
    p.drawLine(QPointF(50 + side * 28.5, 92), QPointF(50 + side * 43.5, 92));
  }
  // A trimmed panel down the front.
  QPainterPath panel;
  panel.moveTo(42, 62);
  panel.lineTo(58, 62);
  panel.lineTo(62, 101);
  panel.lineTo(38, 101);
  panel.closeSubpath();
  Fill(p, panel, pal.accent, 1.2);
  p.setPen(QPen(kGold, 2.4));
  p.drawLine(QPointF(42, 63), QPointF(38, 101));
  p.drawLine(QPointF(58, 63), QPointF(62, 101));
  for (qreal y = 70; y < 100; y += 9) Dot(p, QPointF(50, y), 2.2, kGold);
}

// The neck goes first so that the face oval covers its top. Only Queen asks for lips: King's beard
// covers that spot, and Jack draws a straight mouth himself.
void Face(QPainter& p, bool lips) {
  QPainterPath neck;
  neck.addRect(QRectF(45, 48, 10, 10));
  Fill(p, neck, kFlesh, 1.2);
  QPainterPath face;
  face.addEllipse(QPointF(50, 40), 12, 13.5);
  Fill(p, face, kFlesh);
  Dot(p, QPointF(45.2, 38.5), 1.7, kInk);
  Dot(p, QPointF(54.8, 38.5), 1.7, kInk);
  p.setPen(InkPen(1.1));
  p.drawLine(QPointF(50, 40), QPointF(49, 45));  // nose
  if (lips) Dot(p, QPointF(50, 48.5), 1.8, kRed);
}

// Paints from back to front: the robe hides the lower part of the sword, the face leaves a rim of
// hair, and the beard and crown go over both.
void King(QPainter& p, const Palette& pal) {
  // Sword upright at his side.
  p.setPen(InkPen(1.2));
  p.setBrush(QColor(205, 210, 220));
  p.drawRect(QRectF(80, 34, 5, 68));
  p.setBrush(kGold);
  p.drawRect(QRectF(73, 64, 19, 4.5));
  Robe(p, pal);
  // Ermine collar.
  QPainterPath collar;
  collar.moveTo(24, 58);
  collar.quadTo(50, 53, 76, 58);
  collar.quadTo(64, 72, 50, 73);
  collar.quadTo(36, 72, 24, 58);
  collar.closeSubpath();
  Fill(p, collar, Qt::white, 1.2);
  for (qreal x : {33.0, 43.0, 57.0, 67.0}) Dot(p, QPointF(x, 62), 1.3, kInk);
  QPainterPath hair;
  hair.addEllipse(QPointF(50, 38), 16, 15);
  Fill(p, hair, QColor(150, 110, 70));
  Face(p, false);
  // Beard and moustache.
  QPainterPath beard;
  beard.moveTo(38, 43);
  beard.quadTo(40, 56, 50, 63);
  beard.quadTo(60, 56, 62, 43);
  beard.quadTo(56, 50, 50, 46);
  beard.quadTo(44, 50, 38, 43);
  beard.closeSubpath();
  Fill(p, beard, QColor(150, 110, 70), 1.2);
  // Crown: band and three points with jewels.
  QPolygonF crown;
  crown << QPointF(34, 29) << QPointF(33, 7) << QPointF(42, 17) << QPointF(50, 3) << QPointF(58, 17)
        << QPointF(67, 7) << QPointF(66, 29);
  QPainterPath crownPath;
  crownPath.addPolygon(crown);
  // addPolygon leaves the outline open; closing it inks the lower edge from (66, 29) back to (34,
  // 29).
  crownPath.closeSubpath();
  Fill(p, crownPath, kGold);
  p.setPen(InkPen(1.0));
  p.drawLine(QPointF(34, 23), QPointF(66, 23));
  Dot(p, QPointF(33, 7), 2.4, kRed);
  Dot(p, QPointF(50, 3.5), 2.6, kRed);
  Dot(p, QPointF(67, 7), 2.4, kRed);
  // Spades have a gold accent, which would vanish on the gold crown, so their jewel is red.
  Dot(p, QPointF(50, 26), 2.3, pal.accent == kGold ? kRed : pal.accent);
}

void Queen(QPainter& p, const Palette& pal) {
  const QColor hairColour(160, 88, 44);
  // Long hair falling to the shoulders, behind the head.
  QPainterPath hair;
  hair.moveTo(36, 30);
  hair.quadTo(50, 22, 64, 30);
  hair.quadTo(68, 52, 75, 64);
  hair.lineTo(25, 64);
  hair.quadTo(32, 52, 36, 30);
  hair.closeSubpath();
  Fill(p, hair, hairColour);
  Robe(p, pal);
  QPainterPath crownOfHead;
  crownOfHead.addEllipse(QPointF(50, 34), 13.5, 10);
  Fill(p, crownOfHead, hairColour);
  Face(p, true);
  // Necklace.
  for (qreal x = 41; x <= 59.5; x += 4.5) Dot(p, QPointF(x, 58 + (x - 50) * (x - 50) * 0.015), 1.5, kGold);
  // Tiara: an arch of gold with a jewel and two pearls.
  QPainterPath tiara;
  tiara.moveTo(36, 29);
  tiara.quadTo(40, 12, 50, 7);
  tiara.quadTo(60, 12, 64, 29);
  tiara.quadTo(50, 23, 36, 29);
  tiara.closeSubpath();
  Fill(p, tiara, kGold, 1.2);
  // Contrasts with the robe: red for Hearts and Spades, blue for Diamonds and Clubs.
  Dot(p, QPointF(50, 17), 3.4, pal.robe == kBlue ? kRed : kBlue);
  Dot(p, QPointF(42, 23.5), 1.7, Qt::white);
  Dot(p, QPointF(58, 23.5), 1.7, Qt::white);
  Dot(p, QPointF(50, 6.5), 1.8, Qt::white);
  // A flower held up before her.
  p.setPen(QPen(QColor(40, 120, 40), 2.4));
  p.drawLine(QPointF(24, 92), QPointF(22, 64));
  for (int i = 0; i < 5; ++i) {
    // The point is rotated first and then moved to (22, 60), so the petals ring that centre: i = 0
    // lands at (22, 56), i = 1 near (25.8, 58.8).
    QTransform t;
    t.translate(22, 60);
    t.rotate(i * 72.0);
    Dot(p, t.map(QPointF(0, -4.0)), 3.4, QColor(226, 60, 90));
  }
  Dot(p, QPointF(22, 60), 2.4, kGold);
}

void Jack(QPainter& p, const Palette& pal) {
  // Halberd over his shoulder.
  p.setPen(InkPen(1.2));
  p.setBrush(QColor(150, 100, 50));
  p.drawRect(QRectF(14, 20, 4, 82));
  // Two separate subpaths, the axe blade and the spike above it, filled and inked in one call.
  QPainterPath blade;
  blade.moveTo(18, 22);
  blade.quadTo(30, 26, 28, 38);
  blade.quadTo(22, 32, 18, 34);
  blade.closeSubpath();
  blade.moveTo(16, 8);
  blade.lineTo(19, 20);
  blade.lineTo(13, 20);
  blade.closeSubpath();
  Fill(p, blade, QColor(205, 210, 220), 1.2);
  Robe(p, pal);
  // Plain collar.
  QPainterPath collar;
  collar.moveTo(33, 57);
  collar.lineTo(67, 57);
  collar.lineTo(50, 68);
  collar.closeSubpath();
  Fill(p, collar, Qt::white, 1.2);
  QPainterPath hair;
  hair.addEllipse(QPointF(50, 40), 15, 13);
  hair.addEllipse(QPointF(37, 49), 5, 5);
  hair.addEllipse(QPointF(63, 49), 5, 5);
  // The side curls overlap the main ellipse. With the default odd-even rule those overlaps would
  // be left unfilled.
  hair.setFillRule(Qt::WindingFill);
  Fill(p, hair, QColor(110, 70, 35));
  Face(p, false);
  p.setPen(InkPen(1.1));
  p.drawLine(QPointF(47, 48.5), QPointF(53, 48.5));
  // Cap with a feather.
  QPainterPath feather;
  // Painted before the cap, which then hides the feather's root.
  feather.moveTo(60, 24);
  feather.quadTo(78, 20, 88, 2);
  feather.quadTo(84, 18, 62, 29);
  feather.closeSubpath();
  Fill(p, feather, Qt::white, 1.1);
  QPainterPath cap;
  cap.moveTo(30, 31);
  cap.quadTo(32, 12, 52, 13);
  cap.quadTo(70, 14, 72, 31);
  cap.quadTo(50, 25, 30, 31);
  cap.closeSubpath();
  // A gold accent, as Spades have, would swallow the gold band drawn below, so red replaces it.
  Fill(p, cap, pal.accent == kGold ? kRed : pal.accent);
  p.setPen(QPen(kGold, 2.6));
  p.drawLine(QPointF(33, 29), QPointF(69, 29));
}

}  // namespace

// Maps box point (0, 0) to r's top left and (100, 100) to its bottom right, scaling each axis
// separately. With r at (10, 20) and 40 x 50 in size, the face centre (50, 40) lands at (30, 40).
// The save and restore pair also undoes the pens and brushes the helpers leave behind.
void PaintCourtBust(QPainter& p, const QRectF& r, int value, Suit s) {
  p.save();
  p.translate(r.topLeft());
  p.scale(r.width() / 100.0, r.height() / 100.0);
  const Palette pal = PaletteFor(s);
  switch (value) {
    case 11: Jack(p, pal); break;
    case 12: Queen(p, pal); break;
    // Anything other than 11 or 12 is drawn as a King, so callers must pass only court values.
    default: King(p, pal); break;
  }
  p.restore();
}

}  // namespace larkspur::art
