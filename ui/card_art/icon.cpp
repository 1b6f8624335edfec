// The program's icon: two fanned cards on a round of green table.
#include "ui/card_art/icon.h"

#include "ui/card_art/card_art.h"

#include <QPainter>

namespace larkspur {
namespace art {
namespace {

void FannedCard(QPainter& p, qreal angle, Suit s, QPointF pivot) {
  p.save();
  p.translate(pivot);
  p.rotate(angle);
  // The card's lower edge lies one unit above the pivot, so a turn swings the whole card about a
  // point just under it.
  const QRectF card(-13, -36, 26, 35);
  p.setPen(QPen(QColor(40, 40, 48), 1.6));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 3.5, 3.5);
  DrawPip(p, s, card.center(), 18);
  p.restore();
}

}  // namespace

void PaintIcon(QPainter& p) {
  p.save();
  p.setPen(QPen(QColor(128, 64, 0), 3.0));
  p.setBrush(QColor(0, 128, 0));
  p.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 12, 12);
  p.restore();
  const QPointF pivot(32, 57);
  // The second card is painted over the first, so the spade lies in front.
  FannedCard(p, -20, Suit::Hearts, pivot);
  FannedCard(p, 20, Suit::Spades, pivot);
}

}  // namespace art

QImage RenderIcon(int px) {
  if (px <= 0) return {};
  return art::RenderArt(QSize(px, px), 1.0, [px](QPainter& p) {
    // PaintIcon draws in a 64 by 64 space; 16 pixels gives a scale of 0.25.
    p.scale(px / 64.0, px / 64.0);
    art::PaintIcon(p);
  });
}

QIcon AppIcon() {
  QIcon icon;
  // Each size is drawn from the vectors, not shrunk from a larger bitmap.
  for (int px : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(RenderIcon(px)));
  return icon;
}

}  // namespace larkspur
