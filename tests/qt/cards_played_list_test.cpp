// The cards-played list as the screen shows it at the usual device pixel ratios: the real
// window rendered into an image of that ratio, as the window system composes it.
#include <QListWidget>
#include <cmath>

#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class CardsPlayedListTest : public WindowTest, public ::testing::WithParamInterface<qreal> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    StartUp(true);
    FrmMain.LstCardsPlayed.AddItem("Player played Ace  of  Spades");
    FrmMain.LstCardsPlayed.AddItem(std::string(39, '='));
    window_->Sync();
    list_ = Find<QListWidget>("LstCardsPlayed");
    ratio_ = GetParam();
    screen_ = QImage((QSizeF(window_->size()) * ratio_).toSize() + QSize(1, 1), QImage::Format_RGB32);
    screen_.setDevicePixelRatio(ratio_);
    screen_.fill(Qt::black);
    window_->render(&screen_);
  }

  // A rectangle of `w` (its own coordinates) in the screen's pixels.
  QRect OnScreen(QWidget* w, const QRect& r) const {
    const QPointF at = QPointF(w->mapTo(window_.get(), r.topLeft())) * ratio_;
    const QPointF end = at + QPointF(r.width(), r.height()) * ratio_;
    return QRect(QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))),
                 QPoint(static_cast<int>(std::ceil(end.x())) - 1, static_cast<int>(std::ceil(end.y())) - 1));
  }

  QListWidget* list_ = nullptr;
  qreal ratio_ = 1;
  QImage screen_;
};

// Each of the four edges has a line of the frame's grey across nine tenths of it.
TEST_P(CardsPlayedListTest, FrameIsWholeOnEverySide) {
  const QRect r = OnScreen(list_, list_->rect());
  auto grey = [&](int x, int y) {
    const QColor c = screen_.pixelColor(x, y);
    return c.red() > 100 && c.red() == c.green() && c.green() == c.blue();
  };
  auto rowLine = [&](int y) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x) n += grey(x, y);
    return n >= r.width() * 9 / 10;
  };
  auto columnLine = [&](int x) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) n += grey(x, y);
    return n >= r.height() * 9 / 10;
  };
  const int reach = static_cast<int>(std::ceil(ratio_));  // the edge's pixels and the next
  auto any = [&](int from, int step, auto line) {
    for (int i = 0; i <= reach; ++i)
      if (line(from + step * i)) return true;
    return false;
  };
  EXPECT_TRUE(any(r.top(), 1, rowLine)) << "top";
  EXPECT_TRUE(any(r.bottom(), -1, rowLine)) << "bottom";
  EXPECT_TRUE(any(r.left(), 1, columnLine)) << "left";
  EXPECT_TRUE(any(r.right(), -1, columnLine)) << "right";
}

INSTANTIATE_TEST_SUITE_P(Ratios, CardsPlayedListTest, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0),
                         [](const auto& info) { return "x" + std::to_string(static_cast<int>(info.param * 100)); });

}  // namespace
}  // namespace larkspur::testing
