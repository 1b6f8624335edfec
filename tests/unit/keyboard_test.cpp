// Keyboard play on the game's side: the mark over the hand, the bid numbers and the dialog's
// buttons, typed ranks, suits and numbers, and Enter going through the click's own handlers.
#include <string>
#include <vector>

#include "app/keyboard.h"
#include "app/spoken_news.h"
#include "core/play_card.h"
#include "hand_fixture.h"
#include "table/hand_layout.h"

namespace larkspur::test {
namespace {

using Where = KeyboardFocus::Where;

class KeyboardTest : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    Everything(kNoHand);
    // In hand order (deck order): 5D 9C QH AH 2S TS
    Give(kPlayer, {"QH", "TS", "2S", "AH", "5D", "9C"});
    Give(kWest, {"3H", "KH"});
    for (int i = 1; i <= kDeckSize; ++i) FrmMain.Cds[i].Visible = game.Cards[i].Place != kNoHand;
    DisplayPlayerHand();
    FrmMain.Visible = true;
    game.GameOn = kYes;
    game.Leader = kPlayer;
  }

  // A key as the window queues it, dispatched on the game's stack.
  void Press(int16_t key) {
    p.Post(KeyEvent(key));
    p.ProcessEvents(p.Clock());
  }
  void Type(const std::string& keys) {
    for (char c : keys) Press(static_cast<int16_t>(c));
  }
  int16_t Marked() {
    UpdateKeyFocus();
    return KeyFocus.index;
  }
  bool InHand(const std::string& code) { return game.Cards[Card(code)].Place == kPlayer; }
};

TEST_F(KeyboardTest, TheHandIsInTableOrderAndTheFocusStartsOnItsFirstCard) {
  EXPECT_EQ(HandOrder(), Cards({"5D", "9C", "QH", "AH", "2S", "TS"}));
  UpdateKeyFocus();
  EXPECT_EQ(KeyFocus.where, Where::Hand);
  EXPECT_EQ(KeyFocus.index, Card("5D"));
  EXPECT_FALSE(KeyFocus.markShown);  // a mouse player sees nothing until a key is used
}

TEST_F(KeyboardTest, TypedRanksAndSuitsMarkTheCard) {
  struct Case {
    std::string typed;
    std::string marked;
  };
  const std::vector<Case> cases = {
      {"qh", "QH"}, {"10s", "TS"}, {"ts", "TS"}, {"a", "AH"},  {"s", "2S"},
      {"9", "9C"},  {"qs", "QH"},  {"x", "5D"},  {"2h", "2S"}, {"kq", "QH"},  // a card not held: the rank's first
  };
  for (const Case& c : cases) {
    KeyFocus = KeyboardFocus{};
    p.SetClock(p.Clock() + 5000);  // each entry starts afresh
    Type(c.typed);
    EXPECT_EQ(Marked(), Card(c.marked)) << c.typed;
    EXPECT_TRUE(KeyFocus.markShown) << c.typed;
  }
}

TEST_F(KeyboardTest, KeysTypedMoreThanASecondApartAreSeparateEntries) {
  Type("q");
  EXPECT_EQ(Marked(), Card("QH"));
  p.SetClock(p.Clock() + 1500);
  Type("s");  // a suit on its own: the first spade, not the queen of spades
  EXPECT_EQ(Marked(), Card("2S"));
}

TEST_F(KeyboardTest, ArrowsShowTheMarkFirstThenMoveItWithinTheHand) {
  Press(game_key::kRight);
  EXPECT_TRUE(KeyFocus.markShown);
  EXPECT_EQ(Marked(), Card("5D"));  // the first key only shows where the mark is
  Press(game_key::kRight);
  EXPECT_EQ(Marked(), Card("9C"));
  Press(game_key::kEnd);
  EXPECT_EQ(Marked(), Card("TS"));
  Press(game_key::kRight);
  EXPECT_EQ(Marked(), Card("TS"));
  Press(game_key::kHome);
  Press(game_key::kLeft);
  EXPECT_EQ(Marked(), Card("5D"));
  Press(game_key::kEscape);
  EXPECT_EQ(Marked(), Card("5D"));

  p.Post(Simple(EventKind::MouseUsed));
  p.ProcessEvents(p.Clock());
  EXPECT_FALSE(KeyFocus.markShown);
  EXPECT_EQ(Marked(), Card("5D"));  // the focus stays for the screen reader
}

TEST_F(KeyboardTest, EnterPlaysTheMarkedCardAndTheMarkMovesToItsNeighbour) {
  BeginHumanTurn();
  Type("qh");
  Press(game_key::kEnter);
  EXPECT_FALSE(InHand("QH"));
  EXPECT_EQ(game.FirstCard, Card("QH"));
  EXPECT_EQ(FrmMain.LstCardsPlayed.Items.back(), "Pat played Queen of  Hearts");
  EXPECT_EQ(Marked(), Card("AH"));  // never left on a card that has been played
  Press(game_key::kEnter);          // the turn is over: nothing more is played
  EXPECT_TRUE(InHand("AH"));
}

// After the play the reader is not told of the neighbour until the next turn, so the robots'
// cards are heard first; a key in the hand ends the wait at once.
TEST_F(KeyboardTest, AfterThePlayTheReaderWaitsForTheNextTurnOrAKey) {
  BeginHumanTurn();
  Type("qh");
  Press(game_key::kEnter);
  ResetSpokenNews();
  (void)TakeSpokenNews();
  EXPECT_EQ(Marked(), Card("AH"));
  EXPECT_TRUE(KeyFocus.readerRests);
  BeginHumanTurn();  // the next turn opens on the same marked card
  EXPECT_EQ(Marked(), Card("AH"));
  EXPECT_FALSE(KeyFocus.readerRests);
  // The reader's focus comes back to the card and says it, which says the turn: the news adds
  // nothing, but what it holds is spoken before the focus moves.
  EXPECT_TRUE(TakeSpokenNews().empty());
  EXPECT_TRUE(SpokenNewsAwaitsThePlayer());

  Press(game_key::kEnter);  // Ace of Hearts leaves the hand
  EXPECT_NE(Marked(), Card("AH"));
  EXPECT_TRUE(KeyFocus.readerRests);
  Press(game_key::kLeft);
  EXPECT_FALSE(KeyFocus.readerRests);
}

TEST_F(KeyboardTest, ACardThatDoesNotFollowIsRefusedAsAClickIs) {
  game.Leader = kWest;
  Trick({"3H"});
  BeginHumanTurn();
  Type("ts");
  Press(game_key::kEnter);
  EXPECT_TRUE(InHand("TS"));
  EXPECT_EQ(FrmMain.LblInfo.Caption, "Pat please play a card.");
  EXPECT_TRUE(FrmMain.LstCardsPlayed.Items.empty());
  Type("a");
  Press(game_key::kSpace);
  EXPECT_FALSE(InHand("AH"));
  EXPECT_EQ(game.FourthCard, Card("AH"));
}

TEST_F(KeyboardTest, KeysOutsideTheTurnChangeNothingOfTheGame) {
  game.HumanMayPlay = kNo;
  const GameState before = game;
  for (int16_t key : {game_key::kRight, game_key::kEnter, game_key::kSpace, game_key::kTab, game_key::kEscape,
                      static_cast<int16_t>('q'), static_cast<int16_t>('h'), game_key::kEnter})
    Press(key);
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(game.Cards[i].Place, before.Cards[i].Place) << i;
  EXPECT_EQ(game.FirstCard, before.FirstCard);
  EXPECT_EQ(game.Bids, before.Bids);
  EXPECT_TRUE(FrmMain.LstCardsPlayed.Items.empty());
}

TEST_F(KeyboardTest, TheBidPanelTakesArrowsAndTypedNumbers) {
  FrmMain.FramBids.Visible = true;
  EXPECT_EQ(Marked(), 1);
  EXPECT_EQ(KeyFocus.where, Where::Bids);
  struct Case {
    std::vector<int16_t> keys;
    int16_t marked;
  };
  using namespace game_key;
  const std::vector<Case> cases = {
      {{'1', '2'}, 12},  {{'1', '3'}, 13},       {{'1', '0'}, 10},
      {{'7'}, 7},        {{'1', '4'}, 4},        {{'0'}, 1},
      {{'3', kDown}, 9}, {{'9', kDown}, 13},     {{'1', '3', kUp}, 9},
      {{'6', kUp}, 6},   {{'6', kRight}, 7},     {{'1', kLeft}, 1},
      {{'5', kEnd}, 13}, {{'1', '2', kHome}, 1}, {{'1', '3', kRight}, 13},
  };
  for (const Case& c : cases) {
    KeyFocus.index = 1;
    KeyFocus.markShown = true;
    p.SetClock(p.Clock() + 5000);
    for (int16_t k : c.keys) Press(k);
    EXPECT_EQ(Marked(), c.marked) << c.keys.size() << " keys, first " << c.keys.front();
  }
  Type("5");
  Press(kEnter);
  EXPECT_EQ(game.Bids[0], 5);
  EXPECT_FALSE(FrmMain.FramBids.Visible);
}

TEST_F(KeyboardTest, TabGoesFromTheBidPanelToTheHandAndBack) {
  FrmMain.FramBids.Visible = true;
  Press(game_key::kTab);
  EXPECT_EQ(KeyFocus.where, Where::Hand);
  Type("qh");
  EXPECT_EQ(Marked(), Card("QH"));
  Press(game_key::kTab);
  EXPECT_EQ(KeyFocus.where, Where::Bids);
  EXPECT_EQ(game.Bids[0], 0);
}

TEST_F(KeyboardTest, TheDialogsButtonsAreMarkedFromTheFirstAndAnsweredByEnter) {
  MFormDeluxe.Visible = true;
  for (auto& face : MFormDeluxe.Pic1) face.Visible = true;
  EXPECT_EQ(Marked(), 0);
  EXPECT_EQ(KeyFocus.where, Where::Dialog);
  Press(game_key::kTab);
  Press(game_key::kTab);
  EXPECT_EQ(Marked(), 2);
  Press(game_key::kTab);
  EXPECT_EQ(Marked(), 0);
  Press(game_key::kBackTab);
  EXPECT_EQ(Marked(), 2);
  Press(game_key::kLeft);
  EXPECT_EQ(Marked(), 1);
  Press(game_key::kEscape);  // no answer is safe to guess
  EXPECT_TRUE(MFormDeluxe.Visible);
  Press(game_key::kEnter);
  EXPECT_FALSE(MFormDeluxe.Visible);
  EXPECT_EQ(game.DialogAnswer, 1);
}

TEST_F(KeyboardTest, TheWelcomeButtonTakesEnter) {
  game.GameOn = kNo;
  Everything(kNoHand);
  FrmMain.CmdDontShow.Visible = true;
  game.DontShowWelcome = kNo;
  p.app_path = ::testing::TempDir();  // the choice is written to Welcome.dat
  Press(game_key::kEnter);
  EXPECT_EQ(KeyFocus.where, Where::Welcome);
  EXPECT_TRUE(IsYes(game.DontShowWelcome));
}

TEST_F(KeyboardTest, AQuestionThatCanLoseTheGameOpensOnTheAnswerThatLosesNothing) {
  struct Case {
    std::vector<std::string> answers;
    int16_t marked;
  };
  const std::vector<Case> cases = {
      {{"Yes Exit", "Carry On", ""}, 1},        // Really Exit?
      {{"Yes Please", "Ooops No", ""}, 1},      // Delete statistics?
      {{"Next Hand", "Save and Exit", ""}, 0},  // the scores: nothing is lost either way
      {{"New Game", "Exit", ""}, 0},            // the game is over already
  };
  for (const Case& c : cases) {
    KeyFocus = KeyboardFocus{};
    MFormDeluxe.Visible = true;
    for (size_t i = 0; i < 3; ++i) {
      MFormDeluxe.Label1[i].Caption = c.answers[i];
      MFormDeluxe.Pic1[i].Visible = !c.answers[i].empty();
    }
    EXPECT_EQ(Marked(), c.marked) << c.answers[0];
  }
  Press(game_key::kEnter);  // the last: New Game, the first answer
  EXPECT_EQ(game.DialogAnswer, 0);
}

TEST_F(KeyboardTest, TheFirstKeyIsHeardAndTheQuestionKeysAnswerWithoutMovingTheMark) {
  ResetSpokenNews();
  (void)TakeSpokenNews();
  Press(game_key::kRight);  // shows the mark where the focus already is: the reader would be silent
  EXPECT_EQ(TakeSpokenNews(), (std::vector<std::string>{"Five of Diamonds"}));
  Press(game_key::kRight);  // a real move: the reader says the card the focus reaches
  EXPECT_TRUE(TakeSpokenNews().empty());
  const int16_t marked = Marked();
  for (char key : {'b', 'p', 'g', 'l'}) {
    Press(static_cast<int16_t>(key));
    const std::vector<std::string> said = TakeSpokenNews();
    ASSERT_EQ(said.size(), 1u) << key;
    EXPECT_FALSE(said[0].empty()) << key;
    EXPECT_EQ(Marked(), marked) << key;
  }
  EXPECT_EQ(game.Cards[Card("9C")].Place, kPlayer);
}

}  // namespace
}  // namespace larkspur::test
