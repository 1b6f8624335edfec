// The table as a screen reader reads it in process: roles, names, the press action, where the
// focus goes, and the events a reader speaks at once.
#include <QAccessible>
#include <QRegularExpression>
#include <cstdlib>

#include "app/keyboard.h"
#include "core/play_card.h"
#include "table/hand_layout.h"
#include "table/message_dialog.h"
#include "ui/qt/accessibility.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

std::vector<std::pair<QAccessible::Event, QObject*>> events;
void Record(QAccessibleEvent* e) { events.emplace_back(e->type(), e->object()); }

class AccessibilityTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QAccessible::setActive(true);
    previous_ = QAccessible::installUpdateHandler(Record);
    events.clear();
    StartUp(true);
    // Dealt round the table in deck order: the Player holds 1, 5, 9, ..., 49 (West 2, 6, ...)
    for (int i = 1; i <= kDeckSize; ++i) {
      game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
      FrmMain.Cds[i].Visible = true;
      BringToFront(FrmMain.Cds[i]);
    }
    DisplayAllHands();
    game.GameOn = kYes;
    game.NormalPause = 20;
    window_->Sync();
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(false);
    WindowTest::TearDown();
  }

  static QAccessibleInterface* Read(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
  QWidget* Card(int i) { return Find("Cds(" + std::to_string(i) + ")"); }
  bool Raised(QAccessible::Event type, QObject* o) {
    return std::find(events.begin(), events.end(), std::make_pair(type, o)) != events.end();
  }
  Announcer* Speaker() { return dynamic_cast<Announcer*>(Find<QObject>("Announcements")); }
  // What was spoken last, once the moment's lines are gathered.
  QString AnnouncerName() {
    Speaker()->Flush();
    QWidget* voice = Speaker()->LastVoice();
    return voice ? Read(voice)->text(QAccessible::Name) : QString();
  }

  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AccessibilityTest, EveryCardInHandIsANamedListItemThatPlaysWhenPressed) {
  const QRegularExpression name(
      "^(Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King|Ace) of "
      "(Diamonds|Clubs|Hearts|Spades)$");
  for (int i = 1; i <= kDeckSize; i += 4) {
    QAccessibleInterface* card = Read(Card(i));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::ListItem) << i;
    EXPECT_TRUE(name.match(card->text(QAccessible::Name)).hasMatch())
        << card->text(QAccessible::Name).toStdString();
    ASSERT_NE(card->actionInterface(), nullptr);
    EXPECT_TRUE(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  EXPECT_EQ(Read(Card(29))->text(QAccessible::Name), "Four of Hearts");
  EXPECT_EQ(Read(Card(2))->text(QAccessible::Name), "West Bot's card, face down");

  // West led a heart: the Player's spades would be refused.
  game.Leader = kWest;
  game.FirstCard = 30;
  game.StartSuit = kHearts;
  game.Cards[30].Place = kNoHand;
  BeginHumanTurn();
  window_->Sync();
  EXPECT_TRUE(Read(Card(41))->text(QAccessible::Description).startsWith("not playable, "))
      << Read(Card(41))->text(QAccessible::Description).toStdString();
  EXPECT_FALSE(Read(Card(29))->text(QAccessible::Description).contains("not playable"));
  EXPECT_TRUE(Read(Card(29))->text(QAccessible::Description).contains(QRegularExpression("^\\d+ of 13")));
  // the turn starts with the focus on the first card that may be played
  UpdateKeyFocus();
  window_->Sync();
  EXPECT_EQ(window_->focusWidget(), Card(29));

  Read(Card(29))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Pump();
  EXPECT_EQ(game.Cards[29].Place, kNoHand);
  EXPECT_EQ(game.FourthCard, 29);
  window_->Sync();
  EXPECT_EQ(Read(Card(29))->text(QAccessible::Name), "Player played Four of Hearts");
  EXPECT_TRUE(AnnouncerName().contains("Player, Four of Hearts")) << AnnouncerName().toStdString();
}

TEST_F(AccessibilityTest, TheTableTheBidsAndTheScoresReadAsWords) {
  FrmMain.imgtrumps.Picture = pic::kTrumpClubs;
  FrmMain.imgtrumps.Visible = true;
  FrmMain.LblNBid.Caption = "5";
  FrmMain.LblNTricks.Caption = "3";
  FrmMain.FramBids.Visible = true;
  window_->Sync();
  EXPECT_EQ(Read(Find("imgtrumps"))->text(QAccessible::Name), "Trumps: Clubs");
  EXPECT_EQ(Read(Find("LblNameScoreN"))->text(QAccessible::Name), "North bid 5, made 3");
  EXPECT_EQ(Read(Find("LblNTricks"))->text(QAccessible::Name), "North made 3");
  QAccessibleInterface* bid = Read(Find("LblBids(5)"));
  EXPECT_EQ(bid->role(), QAccessible::Button);
  EXPECT_EQ(bid->text(QAccessible::Name), "Bid 5");
  // its hover text is for the mouse: read as the description, it would follow every move
  EXPECT_FALSE(Find("LblBids(5)")->toolTip().isEmpty());
  EXPECT_EQ(bid->text(QAccessible::Description), "");
  // the panel opens with the focus on its first number; a press bids
  UpdateKeyFocus();
  window_->Sync();
  EXPECT_EQ(window_->focusWidget(), Find("LblBids(1)"));
  bid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Pump();
  EXPECT_EQ(game.Bids[0], 5);
}

TEST_F(AccessibilityTest, EachNewInformationLineAndPlayedCardIsAnnounced) {
  // Qt sends these events only where a screen reader could hear them: on the accessibility bus.
  if (!QAccessible::isActive()) {
    if (std::getenv("LARKSPUR_ON_BUS")) FAIL() << "the accessibility bridge is off on the bus";
    GTEST_SKIP() << "no accessibility bus; ctest runs this again on one";
  }
  QWidget* info = Find("LblInfo");
  EXPECT_EQ(Read(info)->role(), QAccessible::StatusBar);
  QAccessibleInterface* voice = Read(Find("Announcement0"));
  EXPECT_EQ(voice->role(), QAccessible::Notification);
  // inside a status bar, where a reader speaks a notification without its role word
  ASSERT_NE(voice->parent(), nullptr);
  EXPECT_EQ(voice->parent()->role(), QAccessible::StatusBar);
  Speaker()->Flush();
  events.clear();
  FrmMain.LblInfo.Caption = "North  Bot  will bid first";
  FrmMain.LblInfo.Visible = true;
  window_->Sync();
  EXPECT_TRUE(Raised(QAccessible::NameChanged, info));
  EXPECT_EQ(AnnouncerName(), "North will bid first");
  QWidget* first = Speaker()->LastVoice();
  EXPECT_TRUE(Raised(QAccessible::ObjectShow, first));

  // Two lines of one moment are one utterance, on an object of its own: a reader that reads
  // the first object late still reads the first line.
  FrmMain.LstCardsPlayed.AddItem("West Bot played ", "King  of  Hearts");
  FrmMain.LblInfo.Caption = "North Bot won this trick and will now lead a card";
  window_->Sync();
  EXPECT_EQ(AnnouncerName(), "West, King of Hearts. North wins");
  EXPECT_NE(Speaker()->LastVoice(), first);
  EXPECT_EQ(Read(first)->text(QAccessible::Name), "North will bid first");
  FrmMain.LstCardsPlayed.AddItem("=======");
  window_->Sync();
  EXPECT_EQ(AnnouncerName(), "West, King of Hearts. North wins");  // the line between tricks is not read
}

TEST_F(AccessibilityTest, TheDialogIsAnAlertWithTheFocusOnItsFirstButton) {
  qt_->modal_shown_hook = [this](ModalForm, QWidget*) {
    QAccessibleInterface* d = Read(dialog_.get());
    EXPECT_EQ(d->role(), QAccessible::AlertMessage);
    EXPECT_EQ(d->text(QAccessible::Name), "Scores");
    // the message is read once, from its label, not again as the description
    EXPECT_EQ(d->text(QAccessible::Description), "");
    bool labelled = false;
    for (int i = 0; i < d->childCount(); ++i) labelled |= d->child(i)->text(QAccessible::Name) == "You made it.";
    EXPECT_TRUE(labelled);
    QAccessibleInterface* next = Read(dialog_->Caption(0));
    EXPECT_EQ(next->role(), QAccessible::Button);
    EXPECT_EQ(next->text(QAccessible::Name), "Next Hand");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog_->focusWidget() == dialog_->Caption(0); }));
    Read(dialog_->Caption(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  MsgBoxDeluxe("You made it.", "Next Hand", "Save and Exit", "", dialog_pic::kSmilingFace, "Scores");
  EXPECT_EQ(game.DialogAnswer, 1);
}

}  // namespace
}  // namespace larkspur::testing
