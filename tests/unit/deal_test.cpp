/*
 * Checks dealing end to end: who deals and leads, how single cards are drawn, how the pack is
 * stacked, and how the cards reach the seats. The tests set the shared game state and the form's
 * pictures directly, and script the fixture's platform p, whose queue of draws stands in for the
 * generator and whose clock and sound list record what the deal did. A deal is set up with
 * PlacePackDeal, which returns the cards to the pack, before DealCards or one of the seat
 * functions hands them out.
 */
#include "core/deal.h"

#include "core/bidding_round.h"
#include "flow_fixture.h"
#include "table/table.h"

namespace larkspur::flowtest {
namespace {

class DealTest : public FlowTest {};

TEST_F(DealTest, DealerPassesOnWithinAGame) {
  struct Row {
    int16_t dealer, next, leader;
  };
  for (const Row& r : {Row{0, 1, 2}, Row{1, 2, 3}, Row{2, 3, 0}, Row{3, 0, 1}}) {
    // With a game on, the deal moves one seat round modulo 4 and the leader sits one further:
    // after dealer 3 come dealer 0 and leader 1.
    game.GameOn = kYes;
    game.Dealer = r.dealer;
    GetDealer();
    EXPECT_EQ(game.Dealer, r.next) << "after dealer " << r.dealer;
    EXPECT_EQ(game.Leader, r.leader) << "after dealer " << r.dealer;
  }
}

TEST_F(DealTest, FirstDealerOfAGameIsDrawn) {
  struct Row {
    double r;
    int16_t dealer, leader;
  };
  // The draw is split into four equal quarters, one a seat: 0.2499 * 4 = 0.9996 still gives seat
  // 0, while 0.25 * 4 = 1 gives seat 1.
  for (const Row& row : {Row{0.0, 0, 1}, Row{0.2499, 0, 1}, Row{0.25, 1, 2}, Row{0.6, 2, 3}, Row{0.9999, 3, 0}}) {
    game.GameOn = kNo;
    game.Dealer = 2;
    p.draws = {row.r};
    GetDealer();
    EXPECT_EQ(game.Dealer, row.dealer) << "draw " << row.r;
    EXPECT_EQ(game.Leader, row.leader) << "draw " << row.r;
  }
}

TEST_F(DealTest, SingleCardDraws) {
  struct Row {
    const char* name;
    std::deque<double> draws;
    std::vector<int> dealt;  // cards already out of the pack
    int16_t expected;
  };
  // A draw is scaled by 52 and rounded, halves going to the even number: 2.5 gives 2 and 51.5
  // gives 52, while 0.4 rounds to 0, which is no card.
  const std::vector<Row> rows = {
      {"plain", {DrawFor(17)}, {}, 17},
      {"zero is thrown away", {0.0, 0.4 / 52, DrawFor(5)}, {}, 5},
      {"an exact half rounds to even", {2.5 / 52}, {}, 2},
      {"the top half step gives 52", {51.5 / 52}, {}, 52},
      {"just below the top half step", {51.49 / 52}, {}, 51},
      {"a dealt card is drawn again", {DrawFor(9), DrawFor(9), DrawFor(10)}, {9}, 10},
      {"the last card left", {DrawFor(1), DrawFor(2), DrawFor(3)}, {1, 2}, 3},
  };
  for (const Row& r : rows) {
    for (int i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = kNoHand;
    for (int c : r.dealt) game.Cards[c].Place = kWest;
    p.draws = r.draws;
    EXPECT_EQ(GetSingleCard(), r.expected) << r.name;
    // An empty queue shows that the rejected draws were really used up on the way to the expected
    // card.
    EXPECT_TRUE(p.draws.empty()) << r.name;
  }
}

TEST_F(DealTest, PackIsStackedFaceDownWithCard52OnTop) {
  for (int i = 1; i <= kDeckSize; ++i) {
    // Every card starts held and hidden, so the checks below pass only if PlacePackDeal resets
    // both.
    game.Cards[i].Place = kEast;
    FrmMain.Cds[i].Visible = false;
  }
  PlacePackDeal();
  for (int i = 1; i <= kDeckSize; ++i) {
    const PictureBox& c = FrmMain.Cds[i];
    EXPECT_EQ(game.Cards[i].Place, kNoHand);
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.Picture, pic::kBack);
    // Each card lies 2 to the right of and 2 above the one beneath, so card 52 is shifted by 2 *
    // 51 = 102, giving the 5142 and 3618 checked at the end.
    EXPECT_EQ(c.Left, 5040 + 2 * (i - 1));
    EXPECT_EQ(c.Top, 3720 - 2 * (i - 1));
    if (i > 1) {
      EXPECT_GT(c.ZOrder, FrmMain.Cds[i - 1].ZOrder) << "card " << i;
    }
  }
  EXPECT_EQ(FrmMain.Cds[52].Left, 5142);
  EXPECT_EQ(FrmMain.Cds[52].Top, 3618);
}

// Draws that hand out cards 1, 2, 3, ... in order: card k goes to the (k-1) mod 4-th seat of
// the pass, so the pass order can be read off the deck.
TEST_F(DealTest, PassOrderFollowsTheDealer) {
  struct Row {
    int16_t dealer;
    std::array<int16_t, 4> order;
    int16_t trumps;
  };
  for (const Row& r : {Row{0, {1, 2, 3, 0}, kHearts}, Row{1, {2, 3, 0, 1}, kDiamonds}, Row{2, {3, 0, 1, 2}, kClubs},
                       Row{3, {0, 1, 2, 3}, kSpades}}) {
    game.Dealer = r.dealer;
    PlacePackDeal();
    p.draws.clear();
    // Each number comes up once, so no draw is rejected and 52 draws are enough for the whole
    // deal.
    for (int n = 1; n <= kDeckSize; ++n) p.draws.push_back(DrawFor(n));
    // The platform is kept from row to row; without this the count of 53 would include earlier
    // deals' sounds.
    p.sounds.clear();
    const int64_t start = p.Now();
    DealCards();
    std::array<int, 4> held{};
    for (int i = 1; i <= kDeckSize; ++i) {
      // The place is used as an index into held below, so a card left undealt has to end the test
      // here.
      ASSERT_NE(game.Cards[i].Place, kNoHand);
      EXPECT_EQ(game.Cards[i].Place, r.order[(i - 1) % 4]) << "dealer " << r.dealer << " card " << i;
      ++held[game.Cards[i].Place];
    }
    EXPECT_EQ(held, (std::array<int, 4>{13, 13, 13, 13}));
    EXPECT_TRUE(IsYes(game.GameOn));
    EXPECT_EQ(game.Trumps, r.trumps);
    EXPECT_EQ(game.PauseTime, 25);
    EXPECT_EQ(p.Now() - start, 52 * 2 * 25) << "two waits of 25 ms a card";
    ASSERT_FALSE(p.sounds.empty());
    EXPECT_EQ(p.sounds.front(), JoinPath(dir_.string(), "Shuffle.wav"));
    EXPECT_EQ(p.sounds.size(), 53u) << "the shuffle, then a click a card";
  }
}

// Where a card rests while it travels: its first point during the first wait, its second
// during the card sound's wait (the Player's card is laid out only after the sound).
TEST_F(DealTest, EachSeatsCardTravelsByItsTwoPoints) {
  struct Row {
    int16_t dealer;  // the seat after the dealer gets card 1
    double firstLeft, firstTop, secondLeft, secondTop;
  };
  for (const Row& r : {Row{3, 4400, 4400, 3840.57, 4400}, Row{0, 3720, 3840, 2400, 3240},
                       Row{1, 4560, 3000, 3840, 1920}, Row{2, 6240, 3480, 8520, 2900}}) {
    game.Dealer = r.dealer;
    PlacePackDeal();
    p.draws = {DrawFor(1)};
    std::vector<std::pair<double, double>> seen;
    // Samples card 1 at the first two waits only; later waits would show it already at rest.
    p.on_wait = [&](int64_t) {
      if (seen.size() < 2) seen.emplace_back(FrmMain.Cds[1].Left, FrmMain.Cds[1].Top);
    };
    switch ((r.dealer + 1) % 4) {
      case 0: DealPlayerCard(); break;
      case 1: DealWestCard(); break;
      case 2: DealNorthCard(); break;
      default: DealEastCard(); break;
    }
    // The hook holds a reference to seen, which ends with this pass of the loop, so it must be
    // removed first.
    p.on_wait = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(r.firstLeft, r.firstTop)) << "dealer " << r.dealer;
    const bool player = r.dealer == 3;
    if (player) {
      EXPECT_EQ(seen[1], std::make_pair(r.secondLeft, r.secondTop));
    } else {
      // For West, North and East the row's second point is one the card must already have left by
      // the second wait.
      EXPECT_NE(seen[1], std::make_pair(r.secondLeft, r.secondTop)) << "laid out before the sound";
    }
    EXPECT_EQ(game.Cards[1].Place, (r.dealer + 1) % 4);
  }
}

// Play Deal and Replay This Deal: the cards and the dealer come from the plan, not the
// generator, for one deal only; every deal can then be numbered from what it dealt.
TEST_F(DealTest, APlannedDealGivesItsCardsAndDealerOnceAndEveryDealIsKept) {
  const NumberedDeal planned = *DealOfNumber(123456789);
  game.GameOn = kYes;
  // Two seats past the planned dealer, an ordinary pass would reach the third, so a match can only
  // come from the plan: if it names seat 1, the game holds 3 and passing on would give 0.
  game.Dealer = static_cast<int16_t>((planned.dealer + 2) % 4);
  PlanNextDeal(planned);
  // No draws are scripted, so the planned cards cannot come from the queue.
  p.draws.clear();
  PlacePackDeal();
  GetDealer();
  EXPECT_EQ(game.Dealer, planned.dealer);
  EXPECT_EQ(game.Leader, (planned.dealer + 1) % 4);
  EXPECT_FALSE(CurrentDeal().has_value()) << "nothing is dealt yet";
  DealCards();
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(game.Cards[i].Place, planned.seats[static_cast<size_t>(i)]) << i;
  ASSERT_TRUE(CurrentDeal().has_value());
  EXPECT_EQ(*CurrentDeal(), planned);
  EXPECT_EQ(NumberOfDeal(*CurrentDeal()), DealNumber{123456789});

  // The next deal is drawn again and passes the deal on as usual.
  PlacePackDeal();
  GetDealer();
  EXPECT_EQ(game.Dealer, (planned.dealer + 1) % 4);
  // The plan is spent, so this deal needs a full set of draws; taken in order they give each seat
  // every fourth card, unlike the planned layout.
  for (int n = 1; n <= kDeckSize; ++n) p.draws.push_back(DrawFor(n));
  DealCards();
  const std::optional<NumberedDeal> drawn = CurrentDeal();
  ASSERT_TRUE(drawn.has_value());
  EXPECT_NE(drawn->seats, planned.seats);
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(drawn->seats[static_cast<size_t>(i)], game.Cards[i].Place);
  EXPECT_EQ(drawn->dealer, game.Dealer);
}

TEST_F(DealTest, ErrorInTheDealIsReportedUnderDealCards) {
  game.Dealer = -2;  // no seat deals
  PlacePackDeal();
  DealCards();
  ASSERT_EQ(p.message_boxes.size(), 1u);
  // rfind with position 0 tests for a prefix only, leaving the wording after the error number
  // open.
  EXPECT_EQ(p.message_boxes[0].text.rfind("Unexpected error in procedure: DealCards\r\nError #9: ", 0), 0u)
      << p.message_boxes[0].text;
  EXPECT_EQ(p.message_boxes[0].icon, MsgIcon::Critical);
}

}  // namespace
}  // namespace larkspur::flowtest
