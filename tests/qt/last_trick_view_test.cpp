// The last trick's window in the real program: opened mid-hand from the menu and by its
// shortcut, closed by a key and by a click, left open while the robots play on, and the hand
// dealt and played exactly as it is without it.
#include <QTimer>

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
    qt_->Post(MenuEvent(MenuCommand::New));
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
      const QImage face = Picture(card, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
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
