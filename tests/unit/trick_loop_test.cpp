/*
 * Runs the trick loop, the choice of a trick's winner and the sweep of a finished trick on the
 * game's global state, and reads the results from that state, the main form and the recorder. One
 * fixture plays the last trick of a hand through to the next deal; the other lays out a finished
 * trick and has it swept away. What happens midway is caught in the platform's on_wait hook, since
 * the calls return only when their waits are over. Seats are numbered 0 to 3 and the turn passes
 * upward, from 3 back to 0.
 */
#include "core/trick_loop.h"

#include "core/driver.h"
#include "flow_fixture.h"
#include "hand_fixture.h"
#include "table/move_cards_out.h"

namespace larkspur::flowtest {
namespace {

using test::Card;

class TrickLoopTest : public FlowTest {
 protected:
  // One card left in each seat; the trick is the hand's last, so the loop goes on to the
  // scoring, whose "Next Hand" asks the driver for the next deal and returns here.
  void LastTrick(int16_t leader, const std::array<const char*, 4>& bySeat, int16_t trumps) {
    // Takes the whole deck out of the hands first, so that the four cards placed next are the only
    // ones held. Cards are numbered from 1.
    for (int i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = kNoHand;
    for (int16_t s = 0; s < 4; ++s) game.Cards[Card(bySeat[s])].Place = s;
    game.Trumps = trumps;
    game.TrickCount = 12;
    game.GameOn = kYes;
    game.Leader = leader;
    game.OurBid = game.TheirBid = 2;
    p.on_wait = [this](int64_t deadline) {
      // A wait without a deadline while the human may play and has not is the loop waiting for the
      // human's card. The prompt is copied here because the winner's announcement replaces it
      // before PlayTrick returns. The comma puts both assignments under the if.
      if (deadline == kNoDeadline && IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed))
        promptAtHumanTurn = FrmMain.LblInfo.Caption, playedBeforeHuman = rec.players.size();
    };
    PlayTrick(leader);
    EXPECT_TRUE(TakeDealAfterHand());
  }
  std::string promptAtHumanTurn;
  // No trick has 99 cards, so a test that reads this fails if the hook never met the human's turn.
  // Zero would not do: it is the right answer when the human leads.
  size_t playedBeforeHuman = 99;
};

TEST_F(TrickLoopTest, TrickWinner) {
  struct Row {
    const char* name;
    int16_t trumps;
    std::array<const char*, 4> cards;  // in order of play
    int winningPosition;
  };
  const std::vector<Row> rows = {
      {"two trumps: the higher", kSpades, {"4H", "3S", "AH", "9S"}, 4},
      {"one trump beats the led Ace", kSpades, {"AH", "2S", "KH", "QH"}, 2},
      {"no trumps: highest of the led suit", kSpades, {"5D", "9D", "2D", "TD"}, 4},
      {"a third suit's Ace never wins", kHearts, {"5D", "AC", "9D", "2D"}, 3},
      {"trumps led: the highest trump", kClubs, {"QC", "AC", "KC", "2C"}, 2},
      {"no trump suit set", kNoTrumps, {"3H", "AS", "7H", "4H"}, 3},
  };
  for (const Row& r : rows) {
    game.Trumps = r.trumps;
    game.Trick = TrickRecord{};
    // North plays first, so the turn wraps past seat 3 within the trick, and a position in the
    // trick is not simply its seat number.
    for (int k = 0; k < 4; ++k) {
      const int16_t c = Card(r.cards[static_cast<size_t>(k)]);
      game.Trick.Record(k + 1, static_cast<int16_t>((kNorth + k) % 4), c, game.Cards[c].Suit);
    }
    // Clears the last row's winner, which GetTrickWinner would leave standing if it found no
    // winning card, as the next test shows.
    game.TrickWinner = -1;
    GetTrickWinner();
    // Positions count from 1, so position 4 is three seats on from North.
    EXPECT_EQ(game.TrickWinner, (kNorth + r.winningPosition - 1) % 4) << r.name;
  }
}

TEST_F(TrickLoopTest, NoCardOfTrumpsOrTheLedSuitKeepsTheWinner) {
  game.Trumps = kSpades;
  // A trick as no play makes it: the suit led recorded as Hearts, no Heart or Spade in it.
  game.Trick.Record(1, kPlayer, Card("2D"), kHearts);
  game.Trick.Record(2, kWest, Card("3D"), kDiamonds);
  game.Trick.Record(3, kNorth, Card("4C"), kClubs);
  game.Trick.Record(4, kEast, Card("5C"), kClubs);
  // No card can win here, so this value must survive; a reset to 0 or -1 inside the function would
  // show.
  game.TrickWinner = 2;
  GetTrickWinner();
  EXPECT_EQ(game.TrickWinner, 2);
}

// The human sits in seat 0, so the number of cards played before the human's turn follows from the
// leader: three if seat 1 leads, one if seat 3 does.
TEST_F(TrickLoopTest, PlayOrderAndThePromptForEachLeader) {
  struct Row {
    int16_t leader;
    std::array<int16_t, 4> order;
    size_t playedBeforeHuman;
  };
  for (const Row& r :
       {Row{0, {0, 1, 2, 3}, 0}, Row{1, {1, 2, 3, 0}, 3}, Row{2, {2, 3, 0, 1}, 2}, Row{3, {3, 0, 1, 2}, 1}}) {
    // All four hands run in one test. Without this the second row would find eight seats in
    // rec.players.
    rec = Recorder{};
    FrmMain.LstCardsPlayed.Clear();
    LastTrick(r.leader, {"2H", "3H", "4H", "5H"}, kSpades);
    EXPECT_EQ(game.PlayOrder(1), r.order[0]) << "leader " << r.leader;
    EXPECT_EQ(game.PlayOrder(2), r.order[1]) << "leader " << r.leader;
    EXPECT_EQ(game.PlayOrder(3), r.order[2]) << "leader " << r.leader;
    EXPECT_EQ(game.PlayOrder(4), r.order[3]) << "leader " << r.leader;
    EXPECT_EQ(rec.players, std::vector<int16_t>(r.order.begin(), r.order.end()));
    EXPECT_EQ(playedBeforeHuman, r.playedBeforeHuman) << "leader " << r.leader;
    EXPECT_EQ(promptAtHumanTurn, "Pat please play a card.");
    EXPECT_FALSE(IsYes(game.HumanMayPlay));
    EXPECT_FALSE(IsYes(game.HumanHasPlayed));
  }
}

TEST_F(TrickLoopTest, TheTricksEndCountsAnnouncesAndHandsOn) {
  // East leads; East's Ace of Hearts takes it.
  LastTrick(kEast, {"2H", "3H", "4H", "AH"}, kSpades);
  const FrmMainForm& f = FrmMain;
  EXPECT_EQ(game.TrickCount, 13);
  EXPECT_EQ(game.TrickWinner, kEast);
  EXPECT_EQ(game.Leader, kEast);
  // The same trick is counted for the seat, on the seat's label and in the total that West and
  // East share.
  EXPECT_EQ(game.TricksWon[kEast], 1);
  EXPECT_EQ(f.LblETricks.Caption, "1");
  EXPECT_EQ(f.LblWEMade.Caption, "1");
  EXPECT_EQ(f.LblPNMade.Caption, "0");
  EXPECT_EQ(f.LblInfo.Caption, "Ed won this trick and will now lead a card");
  // Four plays and a closing line. The list follows the order of play, so East comes first
  // although its seat number is the highest.
  ASSERT_EQ(f.LstCardsPlayed.Items.size(), 5u);
  EXPECT_EQ(f.LstCardsPlayed.Items[0], "Ed played Ace  of  Hearts");
  EXPECT_EQ(f.LstCardsPlayed.Items[1], "Pat played Two of  Hearts");
  EXPECT_EQ(f.LstCardsPlayed.Items[4], std::string(39, '='));
  EXPECT_EQ(rec.tricks, 1);
  EXPECT_EQ(rec.hands, 1) << "after the thirteenth trick the hand is scored";
  ASSERT_EQ(rec.dialogs.size(), 1u);
  EXPECT_EQ(rec.dialogs[0].title, "Scores");
}

TEST_F(TrickLoopTest, PlayerWinsAndIsCountedForTheTeam) {
  LastTrick(kPlayer, {"AD", "3D", "4D", "5D"}, kClubs);
  EXPECT_EQ(game.TrickWinner, kPlayer);
  EXPECT_EQ(FrmMain.LblPTricks.Caption, "1");
  EXPECT_EQ(FrmMain.LblPNMade.Caption, "1");
  EXPECT_EQ(FrmMain.LblInfo.Caption, "Pat won this trick and will now lead a card");
}

// ---- the sweep ----

class SweepTest : public FlowTest {
 protected:
  // Lays out a trick that has just been completed: four Hearts that belong to no hand but still
  // have their pictures on the table.
  void SetUp() override {
    FlowTest::SetUp();
    const char* trick[] = {"2H", "9H", "KH", "5H"};
    for (int k = 0; k < 4; ++k) {
      const int16_t c = Card(trick[k]);
      game.Trick.Record(k + 1, static_cast<int16_t>(k), c, game.Cards[c].Suit);
      game.Cards[c].Place = kNoHand;
      SetPicture(FrmMain.Cds[c], c);
    }
    // One card stays in a hand, so that the new layout after the sweep has something to place.
    game.Cards[Card("AS")].Place = kWest;
    // The sweep waits 1000 in all over its two stops, so it uses pauses of its own; the tests
    // check that this value is back afterwards.
    game.PauseTime = 150;
    // The sweep waits at each stop of the pile, which is the moment to read its position from the
    // fourth card. The flag can only go from true to false, so one bad card at one stop is
    // remembered to the end.
    p.on_wait = [this](int64_t) {
      const PictureBox& pile = FrmMain.Cds[game.FourthCard()];
      stops.emplace_back(pile.Left, pile.Top);
      for (int16_t c : {game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.FourthCard()})
        placesDuringSweep =
            placesDuringSweep && game.Cards[c].Place == kNoHand && FrmMain.Cds[c].Picture == pic::kBackSideways;
    };
  }
  std::vector<std::pair<double, double>> stops;
  bool placesDuringSweep = true;
};

TEST_F(SweepTest, TrickGoesToTheWinnersSideAndShowsTheMarker) {
  struct Row {
    int16_t winner, count;
    std::pair<double, double> first, second;
    std::array<PictureBox, 14> FrmMainForm::*markers;
    double markerLeft, markerTop;
  };
  // The count picks the marker: West's third trick shows ImgBackWest[3]. East's 13 is the last
  // index of the 14-element arrays.
  const std::vector<Row> rows = {
      {kWest, 3, {3360, 3720}, {1320, 3720}, &FrmMainForm::ImgBackWest, 0, 3360},
      {kNorth, 1, {5520, 2040}, {5520, 600}, &FrmMainForm::ImgBackNorth, 2640, 0},
      {kEast, 13, {8040, 3480}, {10080, 3360}, &FrmMainForm::ImgBackEast, 11160, 6960},
      {kPlayer, 4, {5520, 5400}, {5640, 6960}, &FrmMainForm::ImgBackP, 4680, 8520},
  };
  for (const Row& r : rows) {
    stops.clear();
    p.sounds.clear();
    game.TricksWon[r.winner] = r.count;
    // The clock runs on from row to row, so the sweep is timed as a difference.
    const int64_t start = p.Now();
    JustMoveCardsOut(r.winner);
    // ASSERT, because the next lines index into stops.
    ASSERT_EQ(stops.size(), 2u) << "winner " << r.winner;
    EXPECT_EQ(stops[0], r.first) << "winner " << r.winner;
    EXPECT_EQ(stops[1], r.second) << "winner " << r.winner;
    EXPECT_EQ(p.Now() - start, 1000);
    EXPECT_EQ(p.sounds.size(), 1u);
    // The parentheses are needed: [] binds tighter than .* and would be applied to the member
    // pointer.
    const PictureBox& marker = (FrmMain.*r.markers)[r.count];
    EXPECT_TRUE(marker.Visible) << "winner " << r.winner;
    EXPECT_EQ(marker.Left, r.markerLeft);
    EXPECT_EQ(marker.Top, r.markerTop);
    for (int16_t c : {game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.FourthCard()})
      EXPECT_FALSE(FrmMain.Cds[c].Visible);
    EXPECT_TRUE(placesDuringSweep);
    EXPECT_EQ(game.PauseTime, 150);
    EXPECT_EQ(FrmMain.Cds[Card("AS")].Left, 1300) << "the hands are laid out again";
  }
}

// The two values lie just outside seats 0 to 3. There is no movement, sound or marker, yet the
// tidying still happens: the four cards disappear and the hands are laid out again.
TEST_F(SweepTest, WinnerOutsideTheTableGetsNoSweep) {
  for (int16_t winner : {int16_t{-1}, int16_t{4}}) {
    stops.clear();
    p.sounds.clear();
    JustMoveCardsOut(winner);
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(p.sounds.empty());
    for (int k = 1; k <= 13; ++k)
      EXPECT_FALSE(FrmMain.ImgBackP[k].Visible || FrmMain.ImgBackWest[k].Visible ||
                   FrmMain.ImgBackNorth[k].Visible || FrmMain.ImgBackEast[k].Visible);
    for (int16_t c : {game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.FourthCard()}) {
      EXPECT_EQ(game.Cards[c].Place, kNoHand);
      EXPECT_FALSE(FrmMain.Cds[c].Visible);
    }
    EXPECT_EQ(FrmMain.Cds[Card("AS")].Left, 1300);
    EXPECT_EQ(game.PauseTime, 150);
  }
}

}  // namespace
}  // namespace larkspur::flowtest
