// The last trick's window in the real program: opened mid-hand from the menu and by its
// shortcut, closed by a key and by a click, left open while the robots play on, and the hand
// dealt and played exactly as it is without it.
#include <QTimer>

#include "app/menu_commands.h"
#include "app/session.h"
#include "core/driver.h"
#include "core/last_trick.h"
#include "core/trick_rules.h"
#include "forms/last_trick_form.h"
#include "ui/qt/last_trick_view.h"
#include "ui/qt/pictures.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

constexpr uint64_t kSeed = 11;

class LastTrickViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    view_ = new LastTrickView(window_.get());  // the window's, as in the program
  }

  // One hand from New Game to "Save and Exit": the human bids 4 and plays its first legal
  // card. `look` sees each of the human's turns first and holds the card back by returning
  // false. Returns the played-cards list.
  std::vector<std::string> PlayHand(const std::function<bool()>& look) {
    game = GameState{};
    ResetForms();
    ResetHelpForms();
    CopyFreshInstall(folder_);
    StartUp(true);
    qt_->SetSeed(kSeed);
    qt_->SetTimeScale(400);
    qt_->modal_shown_hook = [this](ModalForm, QWidget*) {
      QTest::mouseClick(dialog_->Caption(1), Qt::LeftButton);  // "Save and Exit"
    };
    QTimer human;
    human.setInterval(2);
    bool busy = false;
    QObject::connect(&human, &QTimer::timeout, [&] {
      if (busy) return;
      busy = true;
      if (FrmMain.FramBids.Visible) {
        QTest::mouseClick(Find("LblBids(4)"), Qt::LeftButton);
      } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed) && look()) {
        for (int16_t i = 1; i <= kDeckSize; ++i) {
          if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
          QTest::mouseClick(Find("Cds(" + std::to_string(i) + ")"), Qt::LeftButton, {}, QPoint(8, 40));
          break;
        }
      }
      busy = false;
    });
    human.start();
    qt_->Post(MenuEvent("MnuNew"));
    RunDriver();
    human.stop();
    return FrmMain.LstCardsPlayed.Items;
  }

  // The window shows the recorded trick: each card where its player sits, in its picture, and
  // the trick in words for the screen reader.
  void ExpectTheLastTrickShown() {
    const LastTrickRecord& t = game.LastTrick;
    ASSERT_TRUE(t.Played);
    ASSERT_TRUE(view_->isVisible());
    EXPECT_FALSE(view_->isModal());
    const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (size_t position = 1; position <= 4; ++position) {
      const int16_t seat = t.Seats[position], card = t.Cards[position];
      EXPECT_EQ(frmLastTrick.CardBySeat[static_cast<size_t>(seat)], card);
      // the card's face inside its rounded corners, pixel for pixel
      const QRect at = view_->CardRect(seat);
      // drawn at the scale its place gives it (the offscreen screen is smaller than the window)
      const QImage face = Picture(card, 1.0, view_->Scale()).toImage().convertToFormat(QImage::Format_RGB32);
      const QRect inner(8, 8, at.width() - 16, at.height() - 16);
      EXPECT_EQ(shown.copy(inner.translated(at.topLeft())), face.copy(inner)) << "seat " << seat;
    }
    // as they sit at the table: West left, North top, East right, South (the human) bottom
    const QPoint west = view_->CardRect(kWest).center(), north = view_->CardRect(kNorth).center();
    const QPoint east = view_->CardRect(kEast).center(), south = view_->CardRect(kPlayer).center();
    EXPECT_LT(west.x(), north.x());
    EXPECT_LT(north.x(), east.x());
    EXPECT_EQ(north.x(), south.x());
    EXPECT_EQ(west.y(), east.y());
    EXPECT_LT(north.y(), west.y());
    EXPECT_LT(west.y(), south.y());
    EXPECT_TRUE(view_->rect().contains(view_->CardRect(kWest).united(view_->CardRect(kEast))));
    EXPECT_TRUE(view_->rect().contains(view_->CardRect(kNorth).united(view_->CardRect(kPlayer))));
    const QString words = ToQString(LastTrickText(t));
    EXPECT_EQ(view_->accessibleName(), "Last trick");
    EXPECT_EQ(view_->accessibleDescription(), words);
    EXPECT_EQ(view_->TextLabel()->text(), words);
  }

  LastTrickView* view_ = nullptr;
};

// Screens and windows, in screen pixels: the design window centred on a larger screen, and
// the table fitted to a maximised window of the usual shapes.
struct PlaceCase {
  const char* name;
  QRect screen, frame, client;
  double boardScale;
  double leastScale;  // the scale the window must keep at least
};

// The board as MainWindow::BoardOnScreen gives it: the form above the status bar, centred.
QRect BoardIn(const QRect& client, double s) {
  const QSize board(TwipsToPx(11760, s), TwipsToPx(9150, s));
  const int bar = TwipsToPx(375, s);
  return QRect(client.left() + (client.width() - board.width()) / 2,
               client.top() + std::max(0, (client.height() - bar - board.height()) / 2), board.width(),
               board.height());
}

const PlaceCase kPlaces[] = {
    {"DesignWindowOn1280x1024", QRect(0, 0, 1280, 1024), QRect(248, 185, 784, 653), QRect(248, 203, 784, 635), 1.0,
     0.9},
    {"DesignWindowOn1366x768", QRect(0, 0, 1366, 768), QRect(291, 57, 784, 653), QRect(291, 75, 784, 635), 1.0,
     1.0},
    {"FittedMaximised1920x1080", QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), QRect(0, 20, 1920, 1060),
     1060.0 / 635, 0.75},
    {"FittedMaximised3840x2160", QRect(0, 0, 3840, 2160), QRect(0, 0, 3840, 2160), QRect(0, 20, 3840, 2140),
     2140.0 / 635, 1.5},
};

class LastTrickPlaceTest : public LastTrickViewTest, public ::testing::WithParamInterface<PlaceCase> {};

// The last trick never covers the board (the trick in the middle, the hand, the labels): it
// stands beside it, on the screen, at no less than the scale the room gives.
TEST_P(LastTrickPlaceTest, BesideTheBoardNeverOverIt) {
  const PlaceCase& c = GetParam();
  const QRect board = BoardIn(c.client, c.boardScale);
  for (bool hasTrick : {false, true}) {
    SCOPED_TRACE(hasTrick ? "a trick" : "no trick yet");
    // the window's size at a scale: the trick's cross and a line of text, or the line alone
    auto sizeAt = [&](double s) { return QSize(TwipsToPx(3960, s), TwipsToPx(hasTrick ? 5800 : 900, s)); };
    const LastTrickPlace place = PlaceLastTrick(c.screen, c.frame, c.client, board, c.boardScale, sizeAt);
    const QRect at(place.topLeft, sizeAt(place.scale));
    EXPECT_FALSE(at.intersects(board)) << "over the board " << board.x() << "," << board.y() << " " << board.width()
                                       << "x" << board.height() << " at " << at.x() << "," << at.y();
    EXPECT_TRUE(c.screen.contains(at));
    EXPECT_GE(place.scale, c.leastScale);
    EXPECT_LE(place.scale, c.boardScale + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LastTrickPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Where even the least scale finds no room, the window keeps to the screen, at that scale.
TEST(LastTrickPlace, AScreenTheBoardFillsKeepsItOnTheScreenAtTheLeastScale) {
  const QRect screen(0, 0, 800, 600), frame(0, 0, 800, 653), client(0, 18, 784, 635);
  auto sizeAt = [](double s) { return QSize(TwipsToPx(3960, s), TwipsToPx(5800, s)); };
  const LastTrickPlace place = PlaceLastTrick(screen, frame, client, BoardIn(client, 1.0), 1.0, sizeAt);
  EXPECT_DOUBLE_EQ(place.scale, kLeastLastTrickScale);
  EXPECT_TRUE(screen.contains(QRect(place.topLeft, sizeAt(place.scale))));
}

TEST_F(LastTrickViewTest, BeforeAnyTrickItSaysSo) {
  StartUp(true);
  window_->MenuAction("MnuLastTrick")->trigger();
  Pump();
  ASSERT_TRUE(view_->isVisible());
  EXPECT_EQ(view_->TextLabel()->text(), "No trick has been played yet in this hand.");
  EXPECT_EQ(view_->accessibleDescription(), "No trick has been played yet in this hand.");
  EXPECT_EQ(view_->parentWidget(), window_.get());
  EXPECT_TRUE(view_->windowFlags().testFlag(Qt::Tool));
  QTest::keyClick(view_, Qt::Key_Shift);  // a modifier alone is not yet a key
  Pump();
  EXPECT_TRUE(view_->isVisible());
  QTest::keyClick(view_, Qt::Key_Space);
  Pump();
  EXPECT_FALSE(view_->isVisible());
  EXPECT_FALSE(frmLastTrick.Visible);
}

TEST_F(LastTrickViewTest, OpenedMidHandItShowsTheTrickClosesByKeyAndClickAndLeavesTheHandAlone) {
  const std::vector<std::string> plain = PlayHand([] { return true; });
  ASSERT_EQ(plain.size(), 65u);

  enum Step { Waiting, OpenedByMenu, ClosedByKey, OpenedByShortcut, ClosedByClick, LeftOpen, Followed };
  Step step = Waiting;
  int16_t tricksAtOpen = 0;
  Step waitingAt = Waiting;
  int ticks = 0;
  const std::vector<std::string> looked = PlayHand([&] {
    // A window that never answers fails the test, and the hand is played out.
    if (step != waitingAt) waitingAt = step, ticks = 0;
    if (step != Waiting && step != LeftOpen && step != Followed && ++ticks > 2000) {
      ADD_FAILURE() << "the window never answered at step " << step;
      step = Followed;
    }
    switch (step) {
      case Waiting:
        if (game.TrickCount < 3) return true;
        window_->MenuAction("MnuLastTrick")->trigger();
        step = OpenedByMenu;
        return false;
      case OpenedByMenu:
        if (!view_->isVisible()) return false;
        ExpectTheLastTrickShown();
        QTest::keyClick(view_, Qt::Key_Escape);
        step = ClosedByKey;
        return false;
      case ClosedByKey:
        if (view_->isVisible()) return false;
        // the keys are back with the table, where the shortcut opens it again
        if (QApplication::activeWindow() != window_.get() && ticks < 1000) return false;
        EXPECT_EQ(QApplication::activeWindow(), window_.get());
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+T"));
        step = OpenedByShortcut;
        return false;
      case OpenedByShortcut:
        if (!view_->isVisible()) return false;
        ExpectTheLastTrickShown();
        QTest::mouseClick(view_, Qt::LeftButton, {}, view_->CardRect(kNorth).center());
        step = ClosedByClick;
        return false;
      case ClosedByClick:
        if (view_->isVisible()) return false;
        window_->MenuAction("MnuLastTrick")->trigger();
        tricksAtOpen = game.TrickCount;
        step = LeftOpen;
        return false;
      case LeftOpen:
        // two more tricks with the window up: the robots play on and it shows the latest
        if (game.TrickCount < tricksAtOpen + 2) return true;
        EXPECT_TRUE(view_->isVisible());
        ExpectTheLastTrickShown();
        step = Followed;
        return true;
      case Followed: return true;
    }
    return true;
  });
  EXPECT_EQ(step, Followed);
  EXPECT_EQ(looked, plain) << "the same deal, bids and cards as without the window";
  EXPECT_EQ(game.TrickCount, 13);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace larkspur::testing
