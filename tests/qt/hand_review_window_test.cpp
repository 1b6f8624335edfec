// The hand review's window in the real program: opened by its menu entry, stepped by keys,
// buttons and the trick list, each step drawn and read out; opened by R over the end-of-hand
// dialog it is modal above it, and the dialog is answered after it closes.
#include <QListWidget>
#include <QTimer>

#include "app/hand_review.h"
#include "core/hand_log.h"
#include "forms/hand_review_form.h"
#include "table/message_dialog.h"
#include "tests/review_hand.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/hand_review_view.h"
#include "ui/qt/pictures.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class HandReviewWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    view_ = new HandReviewView(window_.get());  // the window's, as in the program
    StartUp(true);
    handLog.hands = {test::ReviewHand()};
  }
  void TearDown() override {
    HandReview_Close();
    WindowTest::TearDown();
  }

  // The last thing the review said to the screen reader.
  QString LastSpoken() const {
    const Announcer* announcer = view_->Voices();
    return announcer && announcer->LastVoice() ? announcer->LastVoice()->accessibleName() : QString();
  }

  // The window shows the model's step: its words, its list row, and the card just played
  // drawn where its player sits.
  void ExpectStepShown(const char* name) {
    const HandReviewForm& m = frmHandReview;
    EXPECT_EQ(view_->StepLabel()->text(), ToQString(m.StepLine)) << name;
    EXPECT_EQ(view_->accessibleDescription(), ToQString(m.StepLine)) << name;
    EXPECT_EQ(LastSpoken(), ToQString(m.Spoken)) << name;
    EXPECT_EQ(view_->TrickList()->currentRow(), m.CurrentTrick) << name;
    if (m.JustPlayed) {
      const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QRect at = view_->TrickCardRect(m.JustPlayedBy);
      const QImage face =
          Picture(m.JustPlayed, 1.0, view_->Scale() * 0.75).toImage().convertToFormat(QImage::Format_RGB32);
      const QRect inner(6, 6, at.width() - 12, at.height() - 12);
      EXPECT_EQ(shown.copy(inner.translated(at.topLeft())), face.copy(inner)) << name;
    }
  }

  HandReviewView* view_ = nullptr;
};

TEST_F(HandReviewWindowTest, TheMenuOpensItAndTheKeysButtonsAndListStepThroughTheHand) {
  QAction* entry = window_->MenuAction("MnuHandReview");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Hand &Review");
  EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+R"));
  entry->trigger();
  Pump();
  ASSERT_TRUE(view_->isVisible());
  EXPECT_FALSE(view_->isModal()) << "from the menu the table goes on beside it";
  EXPECT_EQ(view_->windowTitle(), "Hand Review");
  EXPECT_EQ(view_->accessibleName(), "Hand review");
  EXPECT_EQ(view_->TrickList()->count(), 13);
  EXPECT_EQ(view_->TrickList()->accessibleName(), "Tricks");
  EXPECT_EQ(view_->TrickList()->item(0)->data(Qt::AccessibleTextRole).toString(),
            ToQString(frmHandReview.Tricks[0].Spoken));
  EXPECT_TRUE(view_->HandWidget(kWest)->accessibleName().startsWith(
      ToQString(SeatName(kWest) + ": bid 2, won 0. Holds: Two of Clubs, Three of Clubs")));
  // every part a reader reaches has a name a person would say
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view_);
  ASSERT_NE(tree, nullptr);
  int named = 0;
  for (int i = 0; i < tree->childCount(); ++i) {
    QAccessibleInterface* part = tree->child(i);
    if (part->state().invisible || part->role() == QAccessible::Notification) continue;
    EXPECT_FALSE(part->text(QAccessible::Name).isEmpty()) << part->object()->objectName().toStdString();
    ++named;
  }
  EXPECT_GE(named, 4 + 1 + 7 + 1) << "the hands, the trick, the buttons and the list at least";
  ExpectStepShown("opened");

  struct Row {
    const char* name;
    int key;
    int16_t step;
  };
  const Row rows[] = {
      {"Right", Qt::Key_Right, 1}, {"Page Down", Qt::Key_PageDown, 2}, {"Page Up", Qt::Key_PageUp, 1},
      {"Down", Qt::Key_Down, 4},   {"Down again", Qt::Key_Down, 8},    {"Up", Qt::Key_Up, 4},
      {"Left", Qt::Key_Left, 3},   {"End", Qt::Key_End, 52},           {"Home", Qt::Key_Home, 0},
  };
  for (const Row& r : rows) {
    QTest::keyClick(view_, static_cast<Qt::Key>(r.key));
    Pump();
    EXPECT_EQ(frmHandReview.Step, r.step) << r.name;
    ExpectStepShown(r.name);
  }
  // the cards played have left the hands: at the end none is drawn, at the start all are
  QTest::keyClick(view_, Qt::Key_End);
  Pump();
  EXPECT_TRUE(frmHandReview.Hands[kPlayer].empty());
  EXPECT_TRUE(view_->HandWidget(kPlayer)->accessibleName().endsWith("Holds: no cards"));

  // the mouse: a button, and a row of the list, whose keys are the review's too
  QTest::mouseClick(view_->Button(0), Qt::LeftButton);  // to the start
  Pump();
  EXPECT_EQ(frmHandReview.Step, 0);
  QTest::mouseClick(view_->Button(3), Qt::LeftButton);  // a card on
  Pump();
  EXPECT_EQ(frmHandReview.Step, 1);
  QListWidget* list = view_->TrickList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
  Pump();
  EXPECT_EQ(frmHandReview.Step, 24);
  ExpectStepShown("a row clicked");
  QTest::keyClick(list, Qt::Key_Down);
  Pump();
  EXPECT_EQ(frmHandReview.Step, 28) << "Down in the list is a trick on, as anywhere in the window";
  EXPECT_EQ(list->currentRow(), 6);

  QTest::keyClick(view_, Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(view_->isVisible());
  EXPECT_FALSE(frmHandReview.Visible);
  entry->trigger();
  Pump();
  ASSERT_TRUE(view_->isVisible());
  view_->close();  // the close box asks the game
  Pump();
  EXPECT_FALSE(view_->isVisible());
}

TEST_F(HandReviewWindowTest, WithNoHandPlayedOutItSaysSo) {
  handLog.hands.clear();
  window_->MenuAction("MnuHandReview")->trigger();
  Pump();
  ASSERT_TRUE(view_->isVisible());
  auto* line = view_->findChild<QLabel*>("lblReviewNoHand");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), kNoHandToReview);
  EXPECT_EQ(LastSpoken(), kNoHandToReview);
  EXPECT_FALSE(view_->TrickList()->isVisible());
  EXPECT_FALSE(view_->Button(3)->isEnabled());
  EXPECT_TRUE(view_->Button(6)->isEnabled()) << "Close still closes";
}

TEST_F(HandReviewWindowTest, RAtTheScoresDialogOpensItModalOverTheDialogWhichIsAnsweredAfter) {
  enum Stage { PressR, StepIt, CloseIt, Answer, Done };
  Stage stage = PressR;
  bool wasModal = false, dialogStayed = false;
  qt_->modal_shown_hook = [](ModalForm, QWidget*) {};
  QTimer player;
  player.setInterval(2);
  QObject::connect(&player, &QTimer::timeout, [&] {
    switch (stage) {
      case PressR:
        if (!dialog_->isVisible()) return;
        QTest::keyClick(dialog_.get(), Qt::Key_R);
        stage = StepIt;
        return;
      case StepIt:
        if (!view_->isVisible()) return;
        wasModal = view_->windowModality() == Qt::ApplicationModal;
        QTest::keyClick(view_, Qt::Key_Down);
        stage = CloseIt;
        return;
      case CloseIt:
        if (frmHandReview.Step != 4) return;
        dialogStayed = dialog_->isVisible() && MFormDeluxe.Visible;
        QTest::keyClick(view_, Qt::Key_Escape);
        stage = Answer;
        return;
      case Answer:
        if (view_->isVisible()) return;
        QTest::mouseClick(dialog_->Caption(1), Qt::LeftButton);
        stage = Done;
        return;
      case Done: return;
    }
  });
  player.start();
  MsgBoxDeluxe("The hand's scores", "Next Hand", "Save and Exit", "", 3, "Scores");
  player.stop();
  EXPECT_EQ(stage, Done);
  EXPECT_TRUE(wasModal) << "over the dialog, the review takes the keys";
  EXPECT_TRUE(dialogStayed);
  EXPECT_EQ(game.DialogAnswer, 1) << "the dialog answered as before, after the review";
  EXPECT_FALSE(MFormDeluxe.Visible);
  // from the menu again it is no longer modal
  window_->MenuAction("MnuHandReview")->trigger();
  Pump();
  EXPECT_TRUE(view_->isVisible());
  EXPECT_EQ(view_->windowModality(), Qt::NonModal);
}

}  // namespace
}  // namespace larkspur::testing
