// Suit pips as vector paths, and the small helpers every picture uses.
#include "ui/card_art/card_art.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace larkspur::art {
namespace {

// A flared stem for clubs and spades, from the body's centre down to the base line.
void AddStem(QPainterPath& path, qreal top) {
  QPainterPath stem;
  stem.moveTo(-0.035, top);
  stem.quadTo(-0.02, 0.36, -0.22, 0.5);
  stem.lineTo(0.22, 0.5);
  stem.quadTo(0.02, 0.36, 0.035, top);
  stem.closeSubpath();
  path.addPath(stem);
}

QPainterPath DiamondPath() {
  // Slightly hollow sides, like a printed diamond rather than a square on its corner.
  QPainterPath d;
  d.moveTo(0, -0.5);
  d.quadTo(0.16, -0.2, 0.4, 0);
  d.quadTo(0.16, 0.2, 0, 0.5);
  d.quadTo(-0.16, 0.2, -0.4, 0);
  d.quadTo(-0.16, -0.2, 0, -0.5);
  d.closeSubpath();
  return d;
}

QPainterPath HeartPath() {
  QPainterPath h;
  h.moveTo(0, 0.5);
  h.cubicTo(-0.12, 0.3, -0.5, 0.12, -0.5, -0.2);
  h.arcTo(QRectF(-0.5, -0.47, 0.5, 0.54), 180, -180);  // left lobe over the top
  h.arcTo(QRectF(0, -0.47, 0.5, 0.54), 180, -180);     // right lobe
  h.cubicTo(0.5, 0.12, 0.12, 0.3, 0, 0.5);
  h.closeSubpath();
  return h;
}

QPainterPath SpadePath() {
  QPainterPath s;
  s.setFillRule(Qt::WindingFill);
  s.moveTo(0, -0.5);
  s.cubicTo(-0.12, -0.3, -0.5, -0.12, -0.5, 0.1);
  s.arcTo(QRectF(-0.5, -0.13, 0.5, 0.46), 180, 180);  // left lobe underneath
  s.arcTo(QRectF(0, -0.13, 0.5, 0.46), 180, 180);     // right lobe
  s.cubicTo(0.5, -0.12, 0.12, -0.3, 0, -0.5);
  s.closeSubpath();
  AddStem(s, 0.1);
  return s;
}

QPainterPath ClubPath() {
  QPainterPath c;
  c.setFillRule(Qt::WindingFill);
  constexpr qreal r = 0.225;
  c.addEllipse(QPointF(0, -0.265), r, r);
  c.addEllipse(QPointF(-0.265, 0.085), r, r);
  c.addEllipse(QPointF(0.265, 0.085), r, r);
  // Fills the gap between the three leaves.
  c.addEllipse(QPointF(0, 0.0), 0.14, 0.14);
  AddStem(c, 0.05);
  return c;
}

}  // namespace

QColor SuitColour(Suit s) { return IsRed(s) ? QColor(204, 18, 36) : QColor(18, 18, 24); }

const QPainterPath& SuitPath(Suit s) {
  static const std::array<QPainterPath, 4> paths = {DiamondPath(), ClubPath(), HeartPath(), SpadePath()};
  return paths[static_cast<size_t>(s)];
}

void DrawPip(QPainter& p, Suit s, QPointF c, qreal size, bool inverted) {
  p.save();
  p.translate(c);
  if (inverted) p.rotate(180);
  p.scale(size, size);
  p.setPen(Qt::NoPen);
  p.setBrush(SuitColour(s));
  p.drawPath(SuitPath(s));
  p.restore();
}

QImage RenderArt(QSize logical, qreal dpr, const std::function<void(QPainter&)>& paint) {
  if (logical.isEmpty() || !(dpr > 0)) return {};
  // A hair below the exact product so that 71 * 1.5 rounds up to 107, not 108, under float noise.
  const int w = static_cast<int>(std::ceil(logical.width() * dpr - 1e-6));
  const int h = static_cast<int>(std::ceil(logical.height() * dpr - 1e-6));
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  img.setDevicePixelRatio(dpr);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paint(p);
  }
  return img;
}

void PaintCardBlank(QPainter& p, const QRectF& r, qreal radius) {
  p.save();
  // The edge sits on the half pixel so that it is one crisp pixel at 1x.
  const QRectF edge = r.adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor(70, 70, 78), 1.0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(edge, radius, radius);
  p.restore();
}

}  // namespace larkspur::art
