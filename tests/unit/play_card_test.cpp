/*
 * Checks what happens between choosing a card and seeing it on the table, for robots through
 * PlayCard and for the human through Cds_Click. Results are read from the shared game state, the
 * main form and the fixture's simulated clock, whose differences show which pauses a play went
 * through. A human play needs HumanTurn first. A click that is accepted sets HumanHasPlayed, and
 * further clicks are ignored until that flag is cleared and a new turn begins.
 */
#include "core/play_card.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/menu_commands.h"
#include "app/session.h"
#include "base/events.h"
#include "core/play_card.h"
#include "forms/forms.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

class PlayCardTest : public HandTest {
 protected:
  // The base SetUp goes first so that these settings are laid over its own. The pause starts at
  // NormalPause, the 150 that the timing checks count on.
  void SetUp() override {
    HandTest::SetUp();
    Everything(kWest);
    game.PauseTime = game.NormalPause;
    game.GameOn = kYes;
  }
  // The human's turn in a trick led by `leader` with the cards already down.
  void HumanTurn(int16_t leader, const std::vector<std::string>& trick, const std::vector<std::string>& hand) {
    // The leader and the length of the trick must agree on whose turn it is: West with three cards
    // down, North with two, East with one, or the human with none.
    game.Leader = leader;
    Trick(trick);
    Give(kPlayer, hand);
    BeginHumanTurn();
  }
  size_t CardSounds() const {
    size_t n = 0;
    // Matches the end of the name only, so the folder does not matter and other sounds are not
    // counted.
    for (const std::string& s : p.sounds)
      if (s.ends_with("Card.wav")) ++n;
    return n;
  }
};

TEST_F(PlayCardTest, RobotCardGoesToItsSeatsPlace) {
  struct Row {
    const char* name;
    int16_t seat;
    const char* card;
    double left, top;
    const char* line;
  };
  const Row rows[] = {
      {"West", kWest, "2D", 3000, 3720, "Wes played Two of  Diamonds"},
      {"NorthKingOfClubs", kNorth, "KC", 5040, 2880, "Nora played King  of  Clubs"},
      {"East", kEast, "AS", 7080, 3720, "Ed played Ace  of  Spades"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int16_t c = Card(r.card);
    // The robot must hold the card beforehand, or the check for kNoHand after the play would prove
    // little.
    game.Cards[c].Place = r.seat;
    FrmMain.LstCardsPlayed.Clear();
    const int64_t start = p.Now();
    const size_t sounds = CardSounds();
    PlayCard(r.seat, c);
    EXPECT_EQ(FrmMain.Cds[c].Picture, c);
    EXPECT_EQ(FrmMain.Cds[c].Left, r.left);
    EXPECT_EQ(FrmMain.Cds[c].Top, r.top);
    EXPECT_EQ(FrmMain.LblInfo.Caption, "Card being played is  " + game.Cards[c].CardName);
    EXPECT_FALSE(FrmMain.LblInfo.Visible);
    EXPECT_EQ(CardSounds(), sounds + 1);
    EXPECT_EQ(p.Now() - start, 1000);  // the flash, then the sound waits the flash's 500 again
    EXPECT_EQ(game.Cards[c].Place, kNoHand);
    ASSERT_EQ(FrmMain.LstCardsPlayed.Items.size(), 1u);
    EXPECT_EQ(FrmMain.LstCardsPlayed.Items[0], r.line);
    // The flash lengthens the pause, so it has to be back at 150 or the next row and the next play
    // would run slow.
    EXPECT_EQ(game.PauseTime, 150);
  }
  EXPECT_EQ(FrmMain.LstCardsPlayed.Items[0], game.Names[kEast] + " played Ace  of  Spades");
}

TEST_F(PlayCardTest, OtherSeatIsNeitherMovedNorSounded) {
  const int16_t c = Card("5H");
  game.Cards[c].Place = kPlayer;
  const double left = FrmMain.Cds[c].Left, top = FrmMain.Cds[c].Top;
  const int64_t start = p.Now();
  PlayCard(kPlayer, c);
  EXPECT_EQ(FrmMain.Cds[c].Left, left);
  EXPECT_EQ(FrmMain.Cds[c].Top, top);
  EXPECT_EQ(CardSounds(), 0u);
  // Only the flash's 500 passes. The sound and its second 500 belong to the robots' seats; the
  // human's card gets its place and sound in Cds_Click.
  EXPECT_EQ(p.Now() - start, 500);
  EXPECT_EQ(game.Cards[c].Place, kNoHand);
  EXPECT_EQ(game.PauseTime, 150);
}

TEST_F(PlayCardTest, HumansCardIsRecordedInItsPosition) {
  struct Row {
    const char* name;
    int16_t leader;
    std::vector<std::string> trick;
    int16_t* card;
    int16_t* suit;
  };
  // The human's position is the number of cards already down plus one: after 9H and 2H the card
  // goes to ThirdCard and ThirdSuit. KH is legal in every row, as a lead or as a heart following
  // hearts.
  const Row rows[] = {
      {"Leads", kPlayer, {}, &game.FirstCard, &game.StartSuit},
      {"AfterWest", kWest, {"9H", "2H", "3H"}, &game.FourthCard, &game.FourthSuit},
      {"AfterNorth", kNorth, {"9H", "2H"}, &game.ThirdCard, &game.ThirdSuit},
      {"AfterEast", kEast, {"9H"}, &game.SecondCard, &game.SecondSuit},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Everything(kWest);
    FrmMain.LstCardsPlayed.Clear();
    HumanTurn(r.leader, r.trick, {"KH", "4S"});
    const int16_t c = Card("KH");
    const int64_t start = p.Now();
    Cds_Click(c);
    EXPECT_EQ(*r.card, c);
    EXPECT_EQ(*r.suit, kHearts);
    EXPECT_EQ(FrmMain.Cds[c].Left, 5040);
    EXPECT_EQ(FrmMain.Cds[c].Top, 4920);
    // The human's own card is not flashed, so only the sound's normal pause of 150 passes.
    EXPECT_EQ(p.Now() - start, 150);
    EXPECT_EQ(game.Cards[c].Place, kNoHand);
    ASSERT_EQ(FrmMain.LstCardsPlayed.Items.size(), 1u);
    EXPECT_EQ(FrmMain.LstCardsPlayed.Items[0], "Pat played King  of  Hearts");
    EXPECT_EQ(game.HumanHasPlayed, kYes);
  }
}

// Holds what the label showed during a wait. By the time Cds_Click returns the message has been
// replaced, so it can only be caught from an event handler.
std::string infoLineSeen;
void SeeInfoLine(const GameEvent&) {
  infoLineSeen = FrmMain.LblInfo.Caption + (FrmMain.LblInfo.Visible ? " (shown)" : " (hidden)");
}

TEST_F(PlayCardTest, MustFollowSuitThenThePromptComesBackAndTheNextPlayWaitsTheMessagesPause) {
  HumanTurn(kWest, {"9H", "2H", "3H"}, {"KH", "4S"});
  const int16_t spade = Card("4S");
  // The menu event stands in for a timer here: with this handler installed it only copies the
  // label. DispatchEvent goes back in before the next click.
  p.SetEventHandler(SeeInfoLine);
  p.ScheduleAt(p.Now() + 250, MenuEvent("MnuSave"));  // a look halfway through the flash
  Cds_Click(spade);
  p.SetEventHandler(DispatchEvent);
  EXPECT_EQ(infoLineSeen, "Pat sorry, you must follow suit. Please try again (shown)");
  // the flash is over and the turn still open: the prompt is back
  EXPECT_EQ(FrmMain.LblInfo.Caption, "Pat please play a card.");
  EXPECT_TRUE(FrmMain.LblInfo.Visible);
  EXPECT_EQ(game.Cards[spade].Place, kPlayer);
  EXPECT_EQ(game.FourthCard, 0);
  EXPECT_EQ(game.HumanHasPlayed, kNo);
  EXPECT_TRUE(FrmMain.LstCardsPlayed.Items.empty());
  // The refusal leaves its 500 pause behind, and the legal KH below then waits 500 instead of 150.
  EXPECT_EQ(game.PauseTime, 500);

  const int64_t start = p.Now();
  Cds_Click(Card("KH"));
  EXPECT_EQ(game.FourthCard, Card("KH"));
  EXPECT_EQ(p.Now() - start, 500);
  EXPECT_EQ(game.HumanHasPlayed, kYes);
}

TEST_F(PlayCardTest, VoidPlaysAnyCardAtTheNormalPause) {
  HumanTurn(kWest, {"9H", "2H", "3H"}, {"4S", "5D"});
  // Stands for the pause a refusal message leaves behind. A player with no card of the suit led
  // goes back to the normal pause, so 150 passes below, unlike the KH that followed suit above.
  game.PauseTime = 500;
  const int64_t start = p.Now();
  Cds_Click(Card("4S"));
  EXPECT_EQ(game.FourthCard, Card("4S"));
  EXPECT_EQ(game.FourthSuit, kSpades);
  EXPECT_EQ(p.Now() - start, 150);
  EXPECT_EQ(game.Cards[Card("4S")].Place, kNoHand);
}

TEST_F(PlayCardTest, SecondClickDuringTheCardSoundIsIgnored) {
  // Leading and following are both tried, since the click is handled with an empty trick in one
  // pass and a suit to follow in the other.
  for (int16_t leader : {kPlayer, kEast}) {
    SCOPED_TRACE(leader);
    // The second pass needs fresh forms: the icon and the listed card of the first pass would
    // otherwise distort the checks below.
    ResetForms();
    Everything(kWest);
    HumanTurn(leader, leader == kEast ? std::vector<std::string>{"9H"} : std::vector<std::string>{}, {"2H", "5H"});
    // The sound waits 150, so the click at 50 and the mouse move at 60 both arrive inside it.
    p.ScheduleAt(p.Now() + 50, CardClick(Card("5H")));
    p.ScheduleAt(p.Now() + 60, CardMouseMove(Card("5H")));  // shows that the wait dispatched
    Cds_Click(Card("2H"));
    // 54 is the cursor for a card the human may play, so HumanMayPlay is still yes at this moment
    // and the second click has to be refused on other grounds.
    EXPECT_EQ(FrmMain.Cds[Card("5H")].MouseIcon, 54);
    EXPECT_EQ(game.Cards[Card("2H")].Place, kNoHand);
    EXPECT_EQ(game.Cards[Card("5H")].Place, kPlayer);
    EXPECT_EQ(FrmMain.LstCardsPlayed.Items.size(), 1u);
    // 4920 is the Top of the human's place on the table, so 5H has not been moved there.
    EXPECT_NE(FrmMain.Cds[Card("5H")].Top, 4920);
    // A click after the card was taken but before the loop ends the turn is ignored too.
    Cds_Click(Card("5H"));
    EXPECT_EQ(game.Cards[Card("5H")].Place, kPlayer);

    // The trick loop ends the turn; the next turn takes a card again.
    game.HumanHasPlayed = kNo;
    game.HumanMayPlay = kNo;
    game.Trumps = kClubs;
    // The empty list gives no new cards; 5H is still in the human's hand from the turn before.
    HumanTurn(kPlayer, {}, {});
    Cds_Click(Card("5H"));
    EXPECT_EQ(game.Cards[Card("5H")].Place, kNoHand);
    EXPECT_EQ(game.FirstCard, Card("5H"));
  }
}

TEST_F(PlayCardTest, ClicksOutsideTheHumansTurnDoNothing) {
  struct Row {
    const char* name;
    std::function<void()> setup;
    int16_t card;
  };
  const Row rows[] = {
      {"RobotsTurn", [] { game.HumanMayPlay = kNo; }, Card("2H")},
      {"NorthsCard", [] { Give(kNorth, {"3H"}); }, Card("3H")},
      {"GameOver", [] { game.GameOn = kNo; }, Card("2H")},
      {"CardAlreadyPlayed", [] { Gone({"3H"}); }, Card("3H")},
      {"NoCardZero", [] { game.Cards[0].Place = kPlayer; }, 0},
      {"PastTheDeck", [] {}, 53},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Everything(kWest);
    HumanTurn(kPlayer, {}, {"2H"});
    game.FirstCard = 0;
    // Runs after HumanTurn, which would otherwise overwrite what the row changes.
    r.setup();
    const int64_t start = p.Now();
    Cds_Click(r.card);
    EXPECT_EQ(game.FirstCard, 0);
    EXPECT_EQ(game.HumanHasPlayed, kNo);
    EXPECT_EQ(game.Cards[Card("2H")].Place, kPlayer);
    EXPECT_TRUE(FrmMain.LstCardsPlayed.Items.empty());
    // An ignored click shows no message and plays no sound, so no time may pass.
    EXPECT_EQ(p.Now(), start);
    // The card numbers 0 and 53 must be turned away before they reach an array, not end as a
    // trapped error in a message box.
    EXPECT_TRUE(p.message_boxes.empty());
  }
}

TEST_F(PlayCardTest, MouseOverGivesCursorAndHint) {
  Give(kPlayer, {"2H"});
  Give(kNorth, {"3H"});
  const int16_t mine = Card("2H"), norths = Card("3H");
  // A copy, not a reference, so it keeps the box as it was before the mouse moved.
  const PictureBox before = FrmMain.Cds[norths];

  game.HumanMayPlay = kYes;
  Cds_MouseMove(mine);
  EXPECT_EQ(FrmMain.Cds[mine].MouseIcon, 54);
  EXPECT_EQ(FrmMain.Cds[mine].ToolTipText, "Pat left click the card you wish to play.");

  game.HumanMayPlay = kNo;
  Cds_MouseMove(mine);
  EXPECT_EQ(FrmMain.Cds[mine].MouseIcon, 56);
  EXPECT_EQ(FrmMain.Cds[mine].ToolTipText, "Pat sorry, it is not your turn at the moment.");

  for (Flag may : {kYes, kNo}) {
    game.HumanMayPlay = may;
    Cds_MouseMove(norths);
    EXPECT_EQ(FrmMain.Cds[norths].MouseIcon, before.MouseIcon);
    EXPECT_EQ(FrmMain.Cds[norths].ToolTipText, before.ToolTipText);
  }
  // No expectation follows: the calls only have to return for a number on either side of the deck.
  Cds_MouseMove(0);
  Cds_MouseMove(53);
}

}  // namespace
}  // namespace larkspur::test
