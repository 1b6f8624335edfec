// Writes every picture of the game as PNG files into a folder, for looking at them:
// each picture at 1x and 2x, contact sheets, and the human's hand as it lies on the table.
//   render_pictures <folder>
#include "ui/card_art/icon.h"
#include "ui/qt/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

const QColor kTable(0, 128, 0);
const QColor kWindow(0, 0, 64);

// Reports a failure without ending the run, so that one unwritable file doesn't hold up the
// others.
bool Save(const QImage& img, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (!img.save(path)) {
    std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Makes the bitmap dpr times the logical size and records the ratio, so painters work in logical
// units: 71 x 96 at 2.0 becomes 142 x 192 pixels. The fill is needed because a new QImage starts
// with undefined contents.
QImage Canvas(QSize logical, qreal dpr, const QColor& bg) {
  QImage img(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)),
             QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(bg);
  return img;
}

// All 52 faces in four suit rows, then the backs, cursors, trumps, dialog pictures and marker.
QImage ContactSheet(qreal dpr) {
  constexpr int gap = 6;
  // 13 * 77 + 6 = 1007 wide; the height below is 5 * 102 + 32 + 18 = 560.
  const int w = 13 * (71 + gap) + gap;
  const int h = 5 * (96 + gap) + 32 + 3 * gap;
  QImage img = Canvas(QSize(w, h), dpr, kTable);
  QPainter p(&img);
  for (int n = 1; n <= 52; ++n) {
    // Pictures count from 1, so 27 lands in column 0 of row 2.
    const int col = (n - 1) % 13, row = (n - 1) / 13;
    p.drawPixmap(gap + col * (71 + gap), gap + row * (96 + gap), larkspur::Picture(n, dpr));
  }
  // From here x is the running left edge: each step adds the width of the picture just drawn plus
  // the gap.
  int x = gap;
  const int y = gap + 4 * (96 + gap);
  p.drawPixmap(x, y, larkspur::Picture(53, dpr));
  x += 71 + gap;
  p.drawPixmap(x, y, larkspur::Picture(57, dpr));
  // Picture 57 is a card back lying on its side, so it takes 96 across, not 71.
  x += 96 + gap;
  for (int n : {54, 56, 60, 61, 62, 63}) {
    p.drawPixmap(x, y, larkspur::Picture(n, dpr));
    x += 32 + gap;
  }
  for (int n = 1; n <= 3; ++n) {
    p.drawPixmap(x, y, larkspur::DialogPicture(n, dpr));
    x += 32 + gap;
  }
  p.drawPixmap(x, y, larkspur::MarkerPicture(dpr));
  x += 32 + gap;
  // The marker as the window shows it: stretched to 36 x 36.
  p.drawPixmap(QRect(x, y, 36, 36), larkspur::MarkerPicture(dpr));
  x += 36 + gap;
  // The same small pictures on the dark window colour, where the trump symbol and dialog live.
  p.fillRect(QRect(gap, y + 96 + gap, w - 2 * gap, 32 + 2 * gap), kWindow);
  int x2 = 2 * gap;
  for (int n : {54, 56, 60, 61, 62, 63}) {
    p.drawPixmap(x2, y + 96 + 2 * gap, larkspur::Picture(n, dpr));
    x2 += 32 + gap;
  }
  // Black ground for the three dialog pictures, 3 * 38 + 6 = 120 wide, which leaves a gap at both
  // ends.
  p.fillRect(QRect(x2, y + 96 + gap, 3 * (32 + gap) + gap, 32 + 2 * gap), Qt::black);
  x2 += gap;
  for (int n = 1; n <= 3; ++n) {
    p.drawPixmap(x2, y + 96 + 2 * gap, larkspur::DialogPicture(n, dpr));
    x2 += 32 + gap;
  }
  return img;
}

// Thirteen cards at the human's 400-twip step, with North's and West's backs at 175 twips.
QImage HandStrip(qreal dpr, const std::vector<int>& hand) {
  const int step = 400 / 15;  // 26 px
  const int w = 12 * step + 71 + 20;
  // Thirteen overlapping backs: twelve steps of 175 twips, at 15 twips to the pixel, make 140,
  // plus one whole card of 71.
  const int backs = 12 * 175 / 15 + 71;
  const int h = 96 + 20 + 96 + 20 + backs + 10;
  QImage img = Canvas(QSize(w + 110, h), dpr, kTable);
  QPainter p(&img);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (size_t i = 0; i < hand.size(); ++i) p.drawPixmap(10 + int(i) * step, 10, larkspur::Picture(hand[i], dpr));
  // 175.0 keeps the fraction: a step is 11.67 pixels, so backs fall between whole pixels, which is
  // what QPointF and the smooth transform are for.
  for (int i = 0; i < 13; ++i) p.drawPixmap(QPointF(10 + i * 175.0 / 15, 126), larkspur::Picture(53, dpr));
  for (int i = 0; i < 13; ++i) p.drawPixmap(QPointF(10 + i * 175.0 / 15, 242), larkspur::Picture(57, dpr));
  for (int i = 0; i < 13; ++i) p.drawPixmap(QPointF(w, 10 + i * 175.0 / 15), larkspur::Picture(57, dpr));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Checked after the QGuiApplication is built, because that removes Qt's own options from argc
  // and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_pictures <folder>\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "render_pictures: cannot make %s\n", argv[1]);
    return 1;
  }
  // Gathers the results with &=, which still calls Save after a failure, where && would skip it.
  bool ok = true;
  for (qreal dpr : {1.0, 1.5, 2.0}) {
    // Comparing with == is exact here, since dpr is one of the three listed values unchanged.
    const QString tag = dpr == 1.0   ? QStringLiteral("1x")
                        : dpr == 1.5 ? QStringLiteral("1.5x")
                                     : QStringLiteral("2x");
    for (int n = 1; n <= 63; ++n) {
      // Numbers without a picture have an empty size and get no file.
      if (larkspur::PictureSize(n).isEmpty()) continue;
      ok &= Save(larkspur::Picture(n, dpr).toImage(), dir,
                 QStringLiteral("pic%1@%2.png").arg(n, 2, 10, QLatin1Char('0')).arg(tag));
    }
    for (int n = 1; n <= 3; ++n)
      ok &= Save(larkspur::DialogPicture(n, dpr).toImage(), dir, QStringLiteral("dialog%1@%2.png").arg(n).arg(tag));
    ok &= Save(larkspur::MarkerPicture(dpr).toImage(), dir, QStringLiteral("marker@%1.png").arg(tag));
    ok &= Save(ContactSheet(dpr), dir, QStringLiteral("sheet@%1.png").arg(tag));
    // A mixed hand in card order: three Diamonds, four Clubs, three Hearts and three Spades. The
    // next two strips show one whole suit each.
    ok &= Save(HandStrip(dpr, {3, 9, 11, 14, 19, 23, 25, 30, 36, 37, 42, 48, 52}), dir,
               QStringLiteral("hand@%1.png").arg(tag));
    ok &= Save(HandStrip(dpr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), dir,
               QStringLiteral("hand-diamonds@%1.png").arg(tag));
    ok &= Save(HandStrip(dpr, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}), dir,
               QStringLiteral("hand-spades@%1.png").arg(tag));
  }
  for (int px : {16, 32, 48, 64, 128, 256})
    ok &= Save(larkspur::RenderIcon(px), dir, QStringLiteral("icon%1.png").arg(px));
  return ok ? 0 : 1;
}
