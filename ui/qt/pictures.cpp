// The picture list: sizes, rendering at a device pixel ratio, and the caches.
#include "ui/qt/pictures.h"

#include "forms/forms.h"
#include "ui/card_art/card_art.h"
#include "ui/qt/qt_convert.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <climits>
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
// bounded however long the window is dragged. The marker and the cursors are sized apart from
// the board's pictures, so each kind keeps its own last sizes and none pushes out another's.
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

// Separate number ranges in one cache: pictures as they are, dialog pictures, the marker and
// the cursors offset well past the picture list.
constexpr int kDialogBase = 1000;
constexpr int kMarkerKey = 2000;
constexpr int kCursorBase = 3000;

int KindOf(int key) { return key >= kCursorBase ? 2 : key >= kMarkerKey ? 1 : 0; }

std::deque<SizeKey>& RecentSizes(int kind) {
  static std::deque<SizeKey> recent[3];
  return recent[kind];
}

void NoteSizeUsed(int kind, const SizeKey& size) {
  std::deque<SizeKey>& recent = RecentSizes(kind);
  if (!recent.empty() && recent.back() == size) return;
  recent.erase(std::remove(recent.begin(), recent.end(), size), recent.end());
  recent.push_back(size);
  while (recent.size() > kKeptSizes) {
    const SizeKey old = recent.front();
    recent.pop_front();
    std::erase_if(Caches(), [&](const auto& entry) {
      return entry.first.second == old && KindOf(entry.first.first) == kind;
    });
  }
}

bool interim = false;

const QPixmap& Cached(int key, qreal dpr, double scale, const auto& render) {
  static const QPixmap none;
  if (!(dpr > 0) || !(scale > 0)) return none;
  const SizeKey size{RatioKey(dpr), RatioKey(scale)};
  NoteSizeUsed(KindOf(key), size);
  Cache& cache = Caches();
  const CacheKey k{key, size};
  auto it = cache.find(k);
  if (it == cache.end()) it = cache.emplace(k, render()).first;
  return it->second;
}

// The same picture drawn at the nearest size to this one (ratio and scale together), if any.
const QPixmap* Nearest(int key, qreal dpr, double scale) {
  const Cache& cache = Caches();
  const QPixmap* best = nullptr;
  double bestDistance = 0;
  for (auto it = cache.lower_bound({key, {LLONG_MIN, LLONG_MIN}}); it != cache.end() && it->first.first == key;
       ++it) {
    if (it->second.isNull()) continue;
    const double distance = std::abs(std::log(static_cast<double>(it->first.second.first) / 1000.0 / dpr)) +
                            std::abs(std::log(static_cast<double>(it->first.second.second) / 1000.0 / scale));
    if (!best || distance < bestDistance) {
      best = &it->second;
      bestDistance = distance;
    }
  }
  return best;
}

// In the interim, the stretched copies for the size the window is at now: a hand of backs is
// one picture stretched once, not thirteen times. Only the latest size of each kind is kept.
Cache& Stretched() {
  static Cache stretched;
  static const bool registered = [] {
    qAddPostRoutine([] { Stretched().clear(); });
    return true;
  }();
  (void)registered;
  return stretched;
}

const QPixmap& StretchedCopy(int key, const SizeKey& size, const QPixmap& from, const QRect& target, qreal dpr) {
  Cache& stretched = Stretched();
  std::erase_if(stretched, [&](const auto& entry) {
    return KindOf(entry.first.first) == KindOf(key) && entry.first.second != size;
  });
  auto it = stretched.find({key, size});
  if (it != stretched.end()) return it->second;
  QPixmap copy(QSize(static_cast<int>(std::lround(target.width() * dpr)),
                     static_cast<int>(std::lround(target.height() * dpr))));
  copy.fill(Qt::transparent);
  {
    QPainter p(&copy);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(copy.rect(), from, from.rect());
  }
  copy.setDevicePixelRatio(dpr);
  return stretched.emplace(CacheKey{key, size}, std::move(copy)).first->second;
}

// Paints a cached picture into `target` (device-independent pixels). In the interim a size not
// drawn yet is not drawn now: the nearest one drawn is stretched to it.
void DrawCached(QPainter& p, const QRect& target, int key, qreal dpr, double scale, const auto& render) {
  if (!(dpr > 0) || !(scale > 0)) return;
  const SizeKey size{RatioKey(dpr), RatioKey(scale)};
  const QPixmap* pm = nullptr;
  if (interim && !Caches().contains({key, size}))
    if (const QPixmap* nearest = Nearest(key, dpr, scale))
      pm = &StretchedCopy(key, size, *nearest, target, p.device()->devicePixelRatio());
  if (!pm) pm = &Cached(key, dpr, scale, render);
  if (pm->isNull()) return;
  if (pm->deviceIndependentSize().toSize() == target.size()) {
    p.drawPixmap(target.topLeft(), *pm);  // one device pixel to one: crisp
    return;
  }
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, *pm);
  p.restore();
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

void ClearPictureCaches() {
  interim = false;
  Caches().clear();
  Stretched().clear();
  for (int kind = 0; kind < 3; ++kind) RecentSizes(kind).clear();
}

void SetPicturesInterim(bool on) {
  interim = on;
  if (!on) Stretched().clear();
}
bool PicturesInterim() { return interim; }

void DrawPicture(QPainter& p, QPoint at, int n, qreal dpr, double scale) {
  if (PictureSize(n).isEmpty()) return;
  DrawCached(p, QRect(at, PictureSize(n, scale)), n, dpr, scale, [&] { return RenderPicture(n, dpr, scale); });
}

namespace {
bool IsDialogPicture(int n) { return n >= dialog_pic::kSmilingFace && n <= dialog_pic::kCourtFigure; }
QPixmap RenderDialogPicture(int n, qreal dpr, double scale) {
  return ToPixmap(RenderScaledArt(QSize(32, 32), dpr, scale, [n](QPainter& p) { art::PaintDialogPicture(p, n); }));
}
QPixmap RenderMarker(qreal dpr) {
  return ToPixmap(art::RenderArt(QSize(32, 32), dpr, [](QPainter& p) { art::PaintMarker(p); }));
}
}  // namespace

const QPixmap& DialogPicture(int n, qreal dpr, double scale) {
  if (!IsDialogPicture(n)) {
    static const QPixmap none;
    return none;
  }
  return Cached(kDialogBase + n, dpr, scale, [&] { return RenderDialogPicture(n, dpr, scale); });
}

void DrawDialogPicture(QPainter& p, QPoint at, int n, qreal dpr, double scale) {
  if (!IsDialogPicture(n)) return;
  const int side = static_cast<int>(std::lround(32 * scale));
  DrawCached(p, QRect(at, QSize(side, side)), kDialogBase + n, dpr, scale,
             [&] { return RenderDialogPicture(n, dpr, scale); });
}

const QPixmap& MarkerPicture(qreal dpr) {
  return Cached(kMarkerKey, dpr, 1.0, [&] { return RenderMarker(dpr); });
}

void DrawMarker(QPainter& p, const QRect& target, qreal dpr) {
  // Drawn at a ratio that makes its 32 pixels the target's width: one device pixel to one.
  const qreal ratio = dpr * target.width() / 32.0;
  DrawCached(p, target, kMarkerKey, ratio, 1.0, [&] { return RenderMarker(ratio); });
}

QCursor CardCursor(int n, qreal dpr, double scale) {
  if (n != kPlayCursor && n != kNotNowCursor) return QCursor(Qt::ArrowCursor);
  // Hot spots are in device-independent pixels; the cursor takes the pixmap's ratio.
  const QPoint hot = n == kPlayCursor ? art::kPlayHotSpot : art::kNotNowHotSpot;
  // Kept apart from the board's pictures: a cursor is small, drawn afresh even while a resize
  // is dragged, and its sizes never push the board's out of the cache.
  const QPixmap& pm = Cached(kCursorBase + n, dpr, scale, [&] { return RenderPicture(n, dpr, scale); });
  return QCursor(pm, static_cast<int>(std::lround(hot.x() * scale)),
                 static_cast<int>(std::lround(hot.y() * scale)));
}

}  // namespace larkspur
