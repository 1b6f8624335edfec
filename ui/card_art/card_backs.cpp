// Card backs: a deep blue lattice with a rosette inside a white border, upright, sideways,
// and as the small trick marker.
#include "ui/card_art/card_art.h"

#include <QPainter>

#include <cmath>

namespace larkspur::art {
namespace {

const QColor kBackBlue(22, 44, 120);
const QColor kLattice(96, 138, 214);
const QColor kEdgeWhite(250, 250, 255);

// Diagonal lines both ways across r, spaced `step` apart, anchored on the centre of r so
// that the pattern is symmetric like a printed back.
void Lattice(QPainter& p, const QRectF& r, qreal step, qreal width) {
  p.save();
  p.setClipRect(r);
  p.setPen(QPen(kLattice, width));
  const QPointF c = r.center();
  const qreal reach = r.width() + r.height();
  for (qreal d = -reach; d <= reach; d += step) {
    p.drawLine(QPointF(c.x() + d - reach, c.y() - reach), QPointF(c.x() + d + reach, c.y() + reach));
    p.drawLine(QPointF(c.x() + d + reach, c.y() - reach), QPointF(c.x() + d - reach, c.y() + reach));
  }
  p.restore();
}

void Rosette(QPainter& p, QPointF c, qreal radius) {
  p.save();
  p.translate(c);
  p.setPen(QPen(kEdgeWhite, 1.0));
  p.setBrush(kBackBlue);
  p.drawEllipse(QPointF(0, 0), radius, radius * 1.25);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.rotate(i * 45.0);
    p.setBrush(i % 2 ? kLattice : kEdgeWhite);
    p.drawEllipse(QPointF(0, -radius * 0.52), radius * 0.2, radius * 0.42);
    p.restore();
  }
  p.setBrush(kEdgeWhite);
  p.drawEllipse(QPointF(0, 0), radius * 0.18, radius * 0.18);
  p.restore();
}

}  // namespace

void PaintBack(QPainter& p, const QRectF& r) {
  const qreal scale = r.width() / kCardWidth;
  PaintCardBlank(p, r, 4.5 * scale);
  const QRectF field = r.adjusted(4.5 * scale, 4.5 * scale, -4.5 * scale, -4.5 * scale);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(kBackBlue);
  p.drawRoundedRect(field, 2.5 * scale, 2.5 * scale);
  Lattice(p, field, 6.0 * scale, 0.9 * scale);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kEdgeWhite, 0.8 * scale));
  p.drawRoundedRect(field.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale), 1.5 * scale, 1.5 * scale);
  p.restore();
  if (scale > 0.5) Rosette(p, r.center(), 12.0 * scale);
}

void PaintSidewaysBack(QPainter& p) {
  p.save();
  p.translate(kCardHeight, 0);
  p.rotate(90);
  PaintBack(p, QRectF(0, 0, kCardWidth, kCardHeight));
  p.restore();
}

void PaintMarker(QPainter& p) {
  // A card in the proportions of the real one, as tall as the picture.
  constexpr qreal h = 31.0;
  constexpr qreal w = h * kCardWidth / kCardHeight;
  const QRectF card((32.0 - w) / 2, 0.5, w, h);
  PaintCardBlank(p, card, 2.5);
  const QRectF field = card.adjusted(2.5, 2.5, -2.5, -2.5);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(kBackBlue);
  p.drawRect(field);
  Lattice(p, field, 4.0, 0.8);
  p.restore();
}

}  // namespace larkspur::art
