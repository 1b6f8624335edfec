// The picture list: sizes, rendering at a device pixel ratio, and the caches.
#include "ui/qt/pictures.h"

#include "forms/forms.h"
#include "ui/qt/card_art.h"
#include "ui/qt/qt_convert.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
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

// Ratios and scales are keyed in thousandths, so that 1.5 from two screens lands on one entry.
using SizeKey = std::pair<long long, long long>;  // (device pixel ratio, board scale)
using CacheKey = std::pair<int, SizeKey>;
using Cache = std::map<CacheKey, QPixmap>;

long long RatioKey(qreal r) { return std::llround(r * 1000.0); }

// A resize passes through many scales: only the sizes used last are kept, so memory stays
// bounded however long the window is dragged.
constexpr size_t kKeptSizes = 4;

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

std::deque<SizeKey>& RecentSizes() {
  static std::deque<SizeKey> recent;
  return recent;
}

void NoteSizeUsed(const SizeKey& size) {
  std::deque<SizeKey>& recent = RecentSizes();
  if (!recent.empty() && recent.back() == size) return;
  recent.erase(std::remove(recent.begin(), recent.end(), size), recent.end());
  recent.push_back(size);
  while (recent.size() > kKeptSizes) {
    const SizeKey old = recent.front();
    recent.pop_front();
    std::erase_if(Caches(), [&](const auto& entry) { return entry.first.second == old; });
  }
}

const QPixmap& Cached(int key, qreal dpr, double scale, const auto& render) {
  static const QPixmap none;
  if (!(dpr > 0) || !(scale > 0)) return none;
  const SizeKey size{RatioKey(dpr), RatioKey(scale)};
  NoteSizeUsed(size);
  Cache& cache = Caches();
  const CacheKey k{key, size};
  auto it = cache.find(k);
  if (it == cache.end()) it = cache.emplace(k, render()).first;
  return it->second;
}

// Art drawn for `logical` pixels, painted into the scaled size: the painter scales the drawing,
// never the finished image.
QImage RenderScaledArt(QSize logical, qreal dpr, double scale, const std::function<void(QPainter&)>& paint) {
  if (scale == 1.0) return art::RenderArt(logical, dpr, paint);
  const QSize scaled(static_cast<int>(std::lround(logical.width() * scale)),
                     static_cast<int>(std::lround(logical.height() * scale)));
  return art::RenderArt(scaled, dpr, [&](QPainter& p) {
    p.scale(static_cast<qreal>(scaled.width()) / logical.width(),
            static_cast<qreal>(scaled.height()) / logical.height());
    paint(p);
  });
}

QPixmap ToPixmap(const QImage& img) { return img.isNull() ? QPixmap() : QPixmap::fromImage(img); }

}  // namespace

QSize PictureSize(int n, double scale) {
  if (n < 0 || n > INT16_MAX) return {};
  const PictureExtent twips = PictureSizeOf(static_cast<int16_t>(n));
  return QSize(TwipsToPx(twips.Width, scale), TwipsToPx(twips.Height, scale));
}

QPixmap RenderPicture(int n, qreal dpr, double scale) {
  const QSize size = PictureSize(n);
  if (size.isEmpty()) return {};
  const QSize scaled = PictureSize(n, scale);
  return ToPixmap(art::RenderArt(scaled, dpr, [n, size, scaled](QPainter& p) {
    if (scaled != size)
      p.scale(static_cast<qreal>(scaled.width()) / size.width(),
              static_cast<qreal>(scaled.height()) / size.height());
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

const QPixmap& Picture(int n, qreal dpr, double scale) {
  if (PictureSize(n).isEmpty()) {
    static const QPixmap none;
    return none;
  }
  return Cached(n, dpr, scale, [&] { return RenderPicture(n, dpr, scale); });
}

size_t CachedPictureCount() { return Caches().size(); }

const QPixmap& DialogPicture(int n, qreal dpr, double scale) {
  if (n < dialog_pic::kSmilingFace || n > dialog_pic::kCourtFigure) {
    static const QPixmap none;
    return none;
  }
  return Cached(kDialogBase + n, dpr, scale, [&] {
    return ToPixmap(
        RenderScaledArt(QSize(32, 32), dpr, scale, [n](QPainter& p) { art::PaintDialogPicture(p, n); }));
  });
}

const QPixmap& MarkerPicture(qreal dpr) {
  return Cached(kMarkerKey, dpr, 1.0, [&] {
    return ToPixmap(art::RenderArt(QSize(32, 32), dpr, [](QPainter& p) { art::PaintMarker(p); }));
  });
}

QCursor CardCursor(int n, qreal dpr, double scale) {
  if (n != kPlayCursor && n != kNotNowCursor) return QCursor(Qt::ArrowCursor);
  // Hot spots are in device-independent pixels; the cursor takes the pixmap's ratio.
  const QPoint hot = n == kPlayCursor ? art::kPlayHotSpot : art::kNotNowHotSpot;
  return QCursor(Picture(n, dpr, scale), static_cast<int>(std::lround(hot.x() * scale)),
                 static_cast<int>(std::lround(hot.y() * scale)));
}

}  // namespace larkspur
