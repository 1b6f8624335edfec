// The small pictures: trump symbols, the two card cursors and the message dialog's faces.
#include "ui/card_art/card_art.h"

#include <QPainter>

namespace larkspur::art {
namespace {

const QColor kOutline(25, 25, 30);

void Smiley(QPainter& p, bool happy) {
  const QPointF c(16, 16);
  QRadialGradient shade(QPointF(12.5, 11.5), 17);
  shade.setColorAt(0, happy ? QColor(255, 240, 120) : QColor(250, 226, 140));
  shade.setColorAt(1, happy ? QColor(242, 178, 20) : QColor(214, 160, 40));
  p.setPen(QPen(QColor(120, 80, 10), 1.2));
  p.setBrush(shade);
  p.drawEllipse(c, 14.6, 14.6);
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  if (happy) {
    p.drawEllipse(QPointF(11.2, 12.5), 2.0, 2.6);
    p.drawEllipse(QPointF(20.8, 12.5), 2.0, 2.6);
  } else {
    // Brows raised in the middle: sorry, not cross.
    p.drawEllipse(QPointF(11.2, 13.5), 1.8, 2.2);
    p.drawEllipse(QPointF(20.8, 13.5), 1.8, 2.2);
    p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 10.4), QPointF(13.0, 8.6));
    p.drawLine(QPointF(23.5, 10.4), QPointF(19.0, 8.6));
  }
  QPainterPath mouth;
  if (happy) {
    mouth.moveTo(8.5, 18.5);
    mouth.quadTo(16, 28.5, 23.5, 18.5);
    mouth.quadTo(16, 23.5, 8.5, 18.5);
    mouth.closeSubpath();
    p.setPen(QPen(kOutline, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(150, 30, 30));
    p.drawPath(mouth);
  } else {
    mouth.moveTo(9.5, 24.5);
    mouth.quadTo(16, 17.5, 22.5, 24.5);
    p.setPen(QPen(kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
  }
}

void CourtPicture(QPainter& p) {
  // A little King on a card, the figure cut off at the chest as on a real court.
  const QRectF card(4.5, 0.5, 23, 31);
  PaintCardBlank(p, card, 2.5);
  const QRectF frame = card.adjusted(2, 2, -2, -2);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(253, 248, 232));
  p.drawRect(frame);
  p.setClipRect(frame);
  PaintCourtBust(p, QRectF(frame.left() - 1, frame.top() + 1, frame.width() + 2, frame.height()), 13, Suit::Hearts);
  p.restore();
  p.setPen(QPen(QColor(150, 20, 30), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
}

}  // namespace

void PaintTrumpSymbol(QPainter& p, Suit s) {
  // A white tile, so that the black suits read on the dark window too.
  p.save();
  p.setPen(QPen(QColor(90, 90, 100), 1.0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  p.restore();
  DrawPip(p, s, QPointF(16, 16), 22);
}

void PaintPlayCursor(QPainter& p) {
  // An arrow with a small card at its heel.
  p.save();
  const QRectF card(14.5, 13.5, 13, 17.5);
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 2, 2);
  p.restore();
  DrawPip(p, Suit::Hearts, card.center(), 9);
  QPainterPath arrow;
  arrow.moveTo(2, 1);
  arrow.lineTo(2, 18);
  arrow.lineTo(6, 14.2);
  arrow.lineTo(9, 21);
  arrow.lineTo(11.8, 19.8);
  arrow.lineTo(8.9, 13.1);
  arrow.lineTo(14, 13.1);
  arrow.closeSubpath();
  p.save();
  p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kOutline);
  p.drawPath(arrow);
  p.restore();
}

void PaintNotNowCursor(QPainter& p) {
  // A no-entry sign: red disc, white bar, thin dark ring so it shows on white cards.
  p.save();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(QColor(214, 24, 30));
  p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(8, 13.5, 16, 5), 1, 1);
  p.restore();
}

void PaintDialogPicture(QPainter& p, int n) {
  switch (n) {
    case 1: Smiley(p, true); break;
    case 2: Smiley(p, false); break;
    case 3: CourtPicture(p); break;
    default: break;
  }
}

}  // namespace larkspur::art
