#include "ui/qt/pictures.h"
#include "ui/card_art/icon.h"
#include "ui/qt/qt_convert.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace larkspur {
namespace {

const std::vector<qreal> kRatios = {1.0, 1.5, 2.0};

int Scaled(int logical, qreal dpr) { return static_cast<int>(std::ceil(logical * dpr - 1e-6)); }

QImage Straight(int n, qreal dpr) { return RenderPicture(n, dpr).toImage().convertToFormat(QImage::Format_ARGB32); }

struct SizeRow {
  std::string name;
  int first;
  int last;
  QSize logical;
};

class PictureSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(PictureSizes, PixmapIsLogicalSizeTimesRatio) {
  const SizeRow& row = GetParam();
  for (int n = row.first; n <= row.last; ++n) {
    EXPECT_EQ(PictureSize(n), row.logical) << "picture " << n;
    for (qreal dpr : kRatios) {
      const QPixmap pm = RenderPicture(n, dpr);
      ASSERT_FALSE(pm.isNull()) << "picture " << n << " at " << dpr;
      EXPECT_EQ(pm.width(), Scaled(row.logical.width(), dpr)) << "picture " << n << " at " << dpr;
      EXPECT_EQ(pm.height(), Scaled(row.logical.height(), dpr)) << "picture " << n << " at " << dpr;
      EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), dpr) << "picture " << n;
      const QPixmap& cached = Picture(n, dpr);
      EXPECT_EQ(cached.size(), pm.size()) << "picture " << n << " at " << dpr;
      EXPECT_DOUBLE_EQ(cached.devicePixelRatio(), dpr) << "picture " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureSizes,
                         ::testing::Values(SizeRow{"Faces", 1, 52, QSize(71, 96)},
                                           SizeRow{"UprightBack", 53, 53, QSize(71, 96)},
                                           SizeRow{"PlayCursor", 54, 54, QSize(32, 32)},
                                           SizeRow{"NotNowCursor", 56, 56, QSize(32, 32)},
                                           SizeRow{"SidewaysBack", 57, 57, QSize(96, 71)},
                                           SizeRow{"TrumpSymbols", 60, 63, QSize(32, 32)}),
                         [](const auto& info) { return info.param.name; });

TEST(Pictures, NumbersOutsideTheListGiveNothing) {
  for (int n : {-1, 0, 55, 58, 59, 64, 1000}) {
    EXPECT_TRUE(PictureSize(n).isEmpty()) << n;
    EXPECT_TRUE(RenderPicture(n, 1.0).isNull()) << n;
    EXPECT_TRUE(Picture(n, 2.0).isNull()) << n;
  }
  EXPECT_TRUE(DialogPicture(0, 1.0).isNull());
  EXPECT_TRUE(DialogPicture(4, 1.0).isNull());
  EXPECT_TRUE(RenderPicture(1, 0.0).isNull());
}

TEST(Pictures, CacheHandsBackTheSamePixmapPerRatio) {
  const QPixmap& a = Picture(30, 2.0);
  const QPixmap& b = Picture(30, 2.0);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.cacheKey(), b.cacheKey());
  EXPECT_NE(Picture(30, 1.0).size(), a.size());
}

// At the board's scale a picture fills exactly the widget it is drawn on, pixel for pixel.
TEST(Pictures, ScaledPicturesAreTheScaledSizeAndTheCacheStaysBounded) {
  for (double scale : {1.5, 2.4}) {
    for (qreal dpr : {1.0, 2.0}) {
      const QPixmap& pm = Picture(1, dpr, scale);
      const QSize logical(TwipsToPx(1065, scale), TwipsToPx(1440, scale));
      EXPECT_EQ(PictureSize(1, scale), logical) << scale;
      EXPECT_EQ(pm.size(), logical * dpr) << scale << " at " << dpr;
      EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), dpr);
    }
  }
  // A long resize: every scale between 1 and 4 in small steps, every picture at each.
  for (int step = 0; step <= 60; ++step) {
    const double scale = 1.0 + step * 0.05;
    for (int n = 1; n <= 57; ++n) (void)Picture(n, 1.0, scale);
  }
  EXPECT_LE(CachedPictureCount(), 4u * 60u);
}

// Rounded corners must be see-through and the edges solid, at every ratio, or the table's
// green shows in the wrong places of an overlapped hand.
TEST(Pictures, CardsHaveTransparentCornersAndSolidEdges) {
  std::vector<int> cards;
  for (int n = 1; n <= 53; ++n) cards.push_back(n);
  cards.push_back(57);
  for (qreal dpr : kRatios) {
    for (int n : cards) {
      const QImage img = Straight(n, dpr);
      const int w = img.width(), h = img.height();
      for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(qAlpha(img.pixel(corner)), 0)
            << "picture " << n << " at " << dpr << " corner " << corner.x() << "," << corner.y();
      EXPECT_EQ(qAlpha(img.pixel(w / 2, h / 2)), 255) << "picture " << n << " at " << dpr;
      EXPECT_GT(qAlpha(img.pixel(0, h / 2)), 160) << "picture " << n << " at " << dpr;
      EXPECT_GT(qAlpha(img.pixel(w / 2, 0)), 160) << "picture " << n << " at " << dpr;
    }
  }
}

// Premultiplied storage with no colour brighter than its coverage: straight alpha mixed up
// with premultiplied shows as dark or bright fringes where 52 cards overlap.
TEST(Pictures, AlphaIsValidPremultiplied) {
  for (int n : {1, 27, 37, 52, 53, 54, 56, 57, 60, 63}) {
    const QImage img = RenderPicture(n, 1.5).toImage();
    ASSERT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied) << "picture " << n;
    int bad = 0;
    for (int y = 0; y < img.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = line[x];
        if (qRed(p) > qAlpha(p) || qGreen(p) > qAlpha(p) || qBlue(p) > qAlpha(p)) ++bad;
      }
    }
    EXPECT_EQ(bad, 0) << "picture " << n;
  }
}

// What the hand shows of a card is a 26-pixel strip of its left side; the rank and the suit
// must be there, red for Hearts and Diamonds, dark for Clubs and Spades.
TEST(Pictures, IndexInTheHandStripHasTheSuitColour) {
  auto isRed = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; };
  auto isDark = [](QRgb p) { return qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70; };
  for (int n = 1; n <= 52; ++n) {
    const bool red = (n - 1) / 13 == 0 || (n - 1) / 13 == 2;
    const QImage img = Straight(n, 1.0);
    // Rank in rows 3..16, the small pip in rows 17..28, both left of x = 14.
    int rankInk = 0, pipInk = 0, wrong = 0;
    for (int y = 2; y < 29; ++y) {
      for (int x = 1; x < 15; ++x) {
        const QRgb p = img.pixel(x, y);
        const bool ink = red ? isRed(p) : isDark(p);
        (y < 17 ? rankInk : pipInk) += ink ? 1 : 0;
        if (red ? isDark(p) : isRed(p)) ++wrong;
      }
    }
    EXPECT_GT(rankInk, 12) << "card " << n;
    EXPECT_GT(pipInk, 12) << "card " << n;
    EXPECT_EQ(wrong, 0) << "card " << n;
  }
}

TEST(Pictures, FacesAndBacksAreAllDifferent) {
  std::set<QByteArray> seen;
  for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 60, 61, 62, 63}) {
    const QImage img = RenderPicture(n, 1.0).toImage();
    const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    EXPECT_TRUE(seen.insert(bytes).second) << "picture " << n << " looks like an earlier one";
  }
}

// Cards read the same either way up: the lower pips and the second index are turned round.
// Pips on the middle line stand upright, as printed, so the middle band is left out; the
// Seven's extra pip sits in the upper half only, and the Ace is one pip in the middle.
TEST(Pictures, FacesLookTheSameUpsideDown) {
  constexpr qreal dpr = 2.0;
  for (int n = 1; n <= 52; ++n) {
    const int value = (n - 1) % 13 + 2;
    if (value == 7 || value == 14) continue;
    const QImage img = Straight(n, dpr);
    const QImage turned = img.mirrored(true, true);
    int differing = 0, compared = 0;
    for (int y = 0; y < img.height(); ++y) {
      if (std::abs(y / dpr - 48.0) < 9.0) continue;
      for (int x = 0; x < img.width(); ++x) {
        const QRgb a = img.pixel(x, y), b = turned.pixel(x, y);
        ++compared;
        if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 90)
          ++differing;
      }
    }
    EXPECT_LT(differing, compared / 200) << "card " << n;
  }
}

TEST(Pictures, DialogPicturesAndMarkerAreSmallAndDistinct) {
  std::set<QByteArray> seen;
  for (qreal dpr : kRatios) {
    for (int n = 1; n <= 3; ++n) {
      const QPixmap& pm = DialogPicture(n, dpr);
      ASSERT_FALSE(pm.isNull()) << n;
      EXPECT_EQ(pm.size(), QSize(Scaled(32, dpr), Scaled(32, dpr))) << n << " at " << dpr;
      EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), dpr);
      if (dpr == 1.0) {
        const QImage img = pm.toImage();
        EXPECT_TRUE(
            seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes())).second)
            << n;
      }
    }
    const QPixmap& marker = MarkerPicture(dpr);
    EXPECT_EQ(marker.size(), QSize(Scaled(32, dpr), Scaled(32, dpr))) << dpr;
    EXPECT_DOUBLE_EQ(marker.devicePixelRatio(), dpr);
  }
}

// The hot spot must sit on the drawing, or the click lands beside where the user points.
TEST(Pictures, CursorHotSpotsAreOnTheirDrawing) {
  for (int n : {54, 56}) {
    for (qreal dpr : {1.0, 2.0}) {
      const QCursor cursor = CardCursor(n, dpr);
      const QImage img = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(img.isNull()) << n;
      const QPoint hot = cursor.hotSpot();
      EXPECT_GE(hot.x(), 0);
      EXPECT_LT(hot.x(), 32);
      const QPoint device(qRound((hot.x() + 0.5) * dpr), qRound((hot.y() + 0.5) * dpr));
      EXPECT_GT(qAlpha(img.pixel(device)), 128) << "cursor " << n << " at " << dpr;
    }
  }
}

TEST(Pictures, IconAtEverySize) {
  for (int px : {16, 32, 48, 256}) {
    const QImage img = RenderIcon(px);
    EXPECT_EQ(img.size(), QSize(px, px));
    EXPECT_EQ(qAlpha(img.pixel(px / 2, px / 2)), 255) << px;
  }
  const QList<QSize> sizes = AppIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

}  // namespace
}  // namespace larkspur
