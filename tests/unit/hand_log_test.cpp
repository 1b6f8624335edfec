/*
 * Plays hands through the real deal flow and compares what the hand log keeps with the game's own
 * state. A deal is stopped by throwing StopHere, either from an observer when the hand is scored
 * or from the idle policy during play, and the test then reads the log as it stood at that moment.
 * The second test runs three deals in a row, so each of its steps relies on the log left by the
 * one before.
 */
#include "core/hand_log.h"

#include "core/bidding_round.h"
#include "core/scoring.h"
#include "flow_fixture.h"

namespace larkspur {
namespace {

class HandLogTest : public flowtest::FlowTest {
 protected:
  // Plays a hand from the deal until it is scored, before its dialog.
  void PlayHand() {
    struct AtScore : GameObserver {
      void HandScored(int16_t, int16_t) override { throw flowtest::StopHere{}; }
    } stop;
    // The observer points at a local object, so it must go back to rec before this method returns.
    observer = &stop;
    EXPECT_THROW(DealNewRound(), flowtest::StopHere);
    observer = &rec;
  }
};

TEST_F(HandLogTest, AHandPlayedOutIsLoggedAsDealtBidPlayedAndScored) {
  PlayHand();
  ASSERT_EQ(handLog.hands.size(), 1u);
  const LoggedHand& h = handLog.hands[0];
  EXPECT_TRUE(h.scored);
  EXPECT_EQ(LastScoredHand(), &h);
  EXPECT_EQ(h.deal.dealer, game.Dealer);
  EXPECT_EQ(h.trumps, game.Trumps);
  EXPECT_EQ(h.bids, game.Bids);
  EXPECT_EQ(h.bids[kPlayer], humanBid);
  ASSERT_EQ(h.plays.size(), 52u);
  std::array<int, 4> cardsBySeat{};
  // The deal is indexed by card number and gives the seat that held it, so each play is checked
  // against the original holder.
  for (size_t i = 0; i < h.plays.size(); ++i) {
    const LoggedPlay pl = h.plays[i];
    EXPECT_EQ(h.deal.seats[static_cast<size_t>(pl.card)], pl.seat) << "card " << i << " came from its holder";
    ++cardsBySeat[static_cast<size_t>(pl.seat)];
  }
  EXPECT_EQ(h.plays[0].seat, h.FirstLeader());
  EXPECT_EQ(cardsBySeat, (std::array<int, 4>{13, 13, 13, 13}));
  EXPECT_EQ(h.tricks, game.TricksWon);
  EXPECT_EQ(h.tricks[0] + h.tricks[1] + h.tricks[2] + h.tricks[3], 13);
  // Seats 0 and 2 are one side, 1 and 3 the other; a side is scored on its two seats' tricks
  // together.
  EXPECT_EQ(h.ourScore, HandScore(game.OurBid, static_cast<int16_t>(h.tricks[0] + h.tricks[2])));
  EXPECT_EQ(h.theirScore, HandScore(game.TheirBid, static_cast<int16_t>(h.tricks[1] + h.tricks[3])));
  EXPECT_EQ(h.ourTotal, game.OurPoints);
  EXPECT_EQ(h.theirTotal, game.TheirPoints);
}

TEST_F(HandLogTest, AHandCutShortGivesWayToTheNextDealAndAScoredOneStays) {
  PlayHand();
  // A copy, because the log grows and changes below and a reference into its vector could dangle.
  const LoggedHand first = handLog.hands[0];
  // the next hand stops at its first card: cut short
  p.idle_policy = []() -> std::optional<GameEvent> { throw flowtest::StopHere{}; };
  NextDealer(game.Dealer);
  EXPECT_THROW(DealNewRound(), flowtest::StopHere);
  ASSERT_EQ(handLog.hands.size(), 2u);
  EXPECT_FALSE(handLog.hands[1].scored);
  EXPECT_EQ(LatestHand(), &handLog.hands[1]);
  EXPECT_EQ(*LastScoredHand(), first);
  NextDealer(game.Dealer);
  EXPECT_THROW(DealNewRound(), flowtest::StopHere);
  EXPECT_EQ(handLog.hands.size(), 2u) << "the hand never finished is replaced";
  EXPECT_EQ(handLog.hands[0], first);
  ClearHandLog();
  EXPECT_EQ(LatestHand(), nullptr);
}

}  // namespace
}  // namespace larkspur
