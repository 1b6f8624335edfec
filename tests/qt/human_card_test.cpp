// The human's card through the window: clicks and mouse moves on the card images are queued
// and reach Cds_Click / Cds_MouseMove on the game's stack.
#include <QLabel>
#include <QListWidget>

#include "core/play_card.h"
#include "table/hand_layout.h"
#include "ui/qt/pictures.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

// Dealt round the table in deck order: the Player holds 1, 5, 9, ..., 49; North 3, 7, ...
constexpr int16_t kHeart = 29;      // Four of Hearts, the Player's
constexpr int16_t kHeart2 = 33;     // Eight of Hearts, the Player's
constexpr int16_t kSpade = 41;      // Three of Spades, the Player's
constexpr int16_t kNorthCard = 31;  // North's

class HumanCardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    StartUp(true);
    for (int i = 1; i <= kDeckSize; ++i) {
      game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
      FrmMain.Cds[i].Visible = true;
      BringToFront(FrmMain.Cds[i]);
    }
    DisplayPlayerHand();
    DisplayWestHand();
    DisplayNorthHand();
    DisplayEastHand();
    game.GameOn = kYes;
    game.Leader = kWest;  // West led a Heart: the Player plays fourth
    game.Trick.Record(1, kWest, 30, kHearts);
    game.Cards[30].Place = kNoHand;
    game.NormalPause = 20;
    game.PauseTime = 20;
    window_->Sync();
  }

  QWidget* Card(int i) { return Find("Cds(" + std::to_string(i) + ")"); }
  // The strip of a card that shows in the hand (the left edge of a South card).
  void Click(int i) { QTest::mouseClick(Card(i), Qt::LeftButton, {}, QPoint(8, 40)); }
  // Qt drops a move to where the pointer already is: come from elsewhere first.
  void MoveOver(int i) {
    QTest::mouseMove(window_->ClientArea(), QPoint(1, 1));
    QTest::mouseMove(Card(i), QPoint(8, 40));
  }
  std::vector<std::string> Played() const { return FrmMain.LstCardsPlayed.Items; }
};

TEST_F(HumanCardTest, AFollowingCardIsPlayedToTheSouthPlace) {
  BeginHumanTurn();
  Click(kHeart);
  Pump();
  EXPECT_EQ(game.Cards[kHeart].Place, kNoHand);
  EXPECT_EQ(game.FourthCard(), kHeart);
  EXPECT_TRUE(IsYes(game.HumanHasPlayed));
  EXPECT_EQ(Card(kHeart)->pos(), QPoint(336, 328));  // 5040, 4920
  EXPECT_EQ(Played(), std::vector<std::string>{"Player played " + game.Cards[kHeart].CardName});
  EXPECT_EQ(Find<QListWidget>("LstCardsPlayed")->count(), 1);
}

TEST_F(HumanCardTest, RefusingACardThatDoesNotFollowKeepsTheCardAndTheTurn) {
  BeginHumanTurn();
  const QPoint before = Card(kSpade)->pos();
  Click(kSpade);
  Pump();
  EXPECT_EQ(game.Cards[kSpade].Place, kPlayer);
  EXPECT_FALSE(IsYes(game.HumanHasPlayed));
  EXPECT_TRUE(IsYes(game.HumanMayPlay));
  EXPECT_EQ(Card(kSpade)->pos(), before);
  EXPECT_TRUE(Played().empty());
  // the message is flashed, then the prompt comes back on the window
  EXPECT_EQ(FrmMain.LblInfo.Caption, "Player please play a card.");
  EXPECT_TRUE(Find("LblInfo")->isVisible());
  EXPECT_EQ(qobject_cast<QLabel*>(Find("LblInfo"))->text(), "Player please play a card.");
  // the turn goes on: a Heart is taken
  Click(kHeart);
  Pump();
  EXPECT_EQ(game.FourthCard(), kHeart);
}

TEST_F(HumanCardTest, TwoQuickClicksPlayOneCard) {
  BeginHumanTurn();
  Click(kHeart);
  Click(kHeart2);
  Pump();
  EXPECT_EQ(game.Cards[kHeart].Place, kNoHand);
  EXPECT_EQ(game.Cards[kHeart2].Place, kPlayer);
  EXPECT_EQ(Played().size(), 1u);
}

struct IgnoredCase {
  const char* name;
  bool humanTurn;
  int16_t card;
};

class IgnoredClickTest : public HumanCardTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredClickTest, DoesNothing) {
  const IgnoredCase& c = GetParam();
  if (c.humanTurn) BeginHumanTurn();
  const QPoint before = Card(c.card)->pos();
  Click(c.card);
  Pump();
  EXPECT_NE(game.Cards[c.card].Place, kNoHand);
  EXPECT_FALSE(IsYes(game.HumanHasPlayed));
  EXPECT_EQ(Card(c.card)->pos(), before);
  EXPECT_TRUE(Played().empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, IgnoredClickTest,
                         ::testing::Values(IgnoredCase{"OwnCardDuringARobotsTurn", false, kHeart},
                                           IgnoredCase{"NorthsCardDuringTheTurn", true, kNorthCard}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HintCase {
  const char* name;
  bool humanTurn;
  int cursor;
  const char* tip;
};

class CardHintTest : public HumanCardTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(CardHintTest, PointerOverASouthCardShowsTheHint) {
  const HintCase& c = GetParam();
  if (c.humanTurn) BeginHumanTurn();
  MoveOver(kHeart);
  Pump();
  QWidget* card = Card(kHeart);
  EXPECT_EQ(card->toolTip(), c.tip);
  const QCursor expected = CardCursor(c.cursor, card->devicePixelRatioF());
  EXPECT_EQ(card->cursor().pixmap().toImage(), expected.pixmap().toImage());
  EXPECT_EQ(card->cursor().hotSpot(), expected.hotSpot());
}

INSTANTIATE_TEST_SUITE_P(
    Hints, CardHintTest,
    ::testing::Values(HintCase{"YourTurn", true, 54, "Player left click the card you wish to play."},
                      HintCase{"NotYourTurn", false, 56, "Player sorry, it is not your turn at the moment."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanCardTest, PointerOverNorthsCardChangesNothing) {
  MoveOver(kNorthCard);
  Pump();
  EXPECT_EQ(Card(kNorthCard)->toolTip(), "");
  EXPECT_EQ(FrmMain.Cds[kNorthCard].MouseIcon, 0);
}

}  // namespace
}  // namespace larkspur::testing
