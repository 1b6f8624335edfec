// The picture list: sizes, rendering at a device pixel ratio, and the caches.
#include "ui/qt/pictures.h"

#include "forms/forms.h"
#include "ui/qt/card_art.h"
#include "ui/qt/qt_convert.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>

namespace larkspur {
namespace {

constexpr int kLastFace = pic::kLastFace;
constexpr int kUprightBack = pic::kBack, kPlayCursor = pic::kCursorPlay, kNotNowCursor = pic::kCursorWait;
constexpr int kSidewaysBack = pic::kBackSideways;

art::Suit TrumpSuit(int n) {
  switch (n) {
    case pic::kTrumpHearts: return art::Suit::Hearts;
    case pic::kTrumpClubs: return art::Suit::Clubs;
    case pic::kTrumpDiamonds: return art::Suit::Diamonds;
    default: return art::Suit::Spades;
  }
}

// Ratios are keyed in thousandths, so that 1.5 from two screens lands on one entry.
using CacheKey = std::pair<int, long long>;
using Cache = std::map<CacheKey, QPixmap>;

long long RatioKey(qreal dpr) { return std::llround(dpr * 1000.0); }

// The caches hold pixmaps, which must go before the application does.
Cache& Caches() {
  static Cache cache;
  static const bool registered = [] {
    qAddPostRoutine([] { Caches().clear(); });
    return true;
  }();
  (void)registered;
  return cache;
}

// Separate number ranges in one cache: pictures as they are, dialog pictures and the marker
// offset well past the picture list.
constexpr int kDialogBase = 1000;
constexpr int kMarkerKey = 2000;

const QPixmap& Cached(int key, qreal dpr, const auto& render) {
  static const QPixmap none;
  if (!(dpr > 0)) return none;
  Cache& cache = Caches();
  const CacheKey k{key, RatioKey(dpr)};
  auto it = cache.find(k);
  if (it == cache.end()) it = cache.emplace(k, render()).first;
  return it->second;
}

QPixmap ToPixmap(const QImage& img) { return img.isNull() ? QPixmap() : QPixmap::fromImage(img); }

}  // namespace

QSize PictureSize(int n) {
  if (n < 0 || n > INT16_MAX) return {};
  const PictureExtent twips = PictureSizeOf(static_cast<int16_t>(n));
  return QSize(TwipsToPx(twips.Width), TwipsToPx(twips.Height));
}

QPixmap RenderPicture(int n, qreal dpr) {
  const QSize size = PictureSize(n);
  if (size.isEmpty()) return {};
  return ToPixmap(art::RenderArt(size, dpr, [n](QPainter& p) {
    if (n <= kLastFace) {
      art::PaintFace(p, n);
    } else if (n == kUprightBack) {
      art::PaintBack(p, QRectF(0, 0, art::kCardWidth, art::kCardHeight));
    } else if (n == kPlayCursor) {
      art::PaintPlayCursor(p);
    } else if (n == kNotNowCursor) {
      art::PaintNotNowCursor(p);
    } else if (n == kSidewaysBack) {
      art::PaintSidewaysBack(p);
    } else {
      art::PaintTrumpSymbol(p, TrumpSuit(n));
    }
  }));
}

const QPixmap& Picture(int n, qreal dpr) {
  if (PictureSize(n).isEmpty()) {
    static const QPixmap none;
    return none;
  }
  return Cached(n, dpr, [&] { return RenderPicture(n, dpr); });
}

const QPixmap& DialogPicture(int n, qreal dpr) {
  if (n < dialog_pic::kSmilingFace || n > dialog_pic::kCourtFigure) {
    static const QPixmap none;
    return none;
  }
  return Cached(kDialogBase + n, dpr, [&] {
    return ToPixmap(art::RenderArt(QSize(32, 32), dpr, [n](QPainter& p) { art::PaintDialogPicture(p, n); }));
  });
}

const QPixmap& MarkerPicture(qreal dpr) {
  return Cached(kMarkerKey, dpr,
                [&] { return ToPixmap(art::RenderArt(QSize(32, 32), dpr, [](QPainter& p) { art::PaintMarker(p); })); });
}

QCursor CardCursor(int n, qreal dpr) {
  if (n != kPlayCursor && n != kNotNowCursor) return QCursor(Qt::ArrowCursor);
  // Hot spots are in device-independent pixels; the cursor takes the pixmap's ratio.
  const QPoint hot = n == kPlayCursor ? art::kPlayHotSpot : art::kNotNowHotSpot;
  return QCursor(Picture(n, dpr), hot.x(), hot.y());
}

}  // namespace larkspur
