/*
 * Checks the bid a robot makes from its cards and the trumps, and the suit counts that are worked
 * out along the way. Each test deals chosen cards to one seat through the fixture, sets the trumps
 * where they matter and calls GetBid or SuitTotals directly. Both leave their counts in the shared
 * game state, which two of the tests read.
 */
#include "core/bidding.h"

#include <gtest/gtest.h>

#include "hand_fixture.h"

namespace larkspur::test {
namespace {

class BiddingTest : public HandTest {};

struct BidRow {
  const char* name;
  int16_t trumps;
  std::vector<std::string> hand;
  int16_t bid;
};

TEST_F(BiddingTest, RuleOfThumb) {
  // The rows fit this reckoning: 1 for each ace or king, a half for each lower trump, then 1 for a
  // single card or 2 for a void in the first short side suit, rounded down and at least 1.
  // SingleHeartBeforeVoidDiamondsAndClubs has the trump king, eleven lower trumps and a lone
  // heart: 1 + 5.5 + 1 = 7.5, so 7. Counting a void instead would give 8.
  const BidRow rows[] = {
      {"NothingBidsOne",
       kSpades,
       {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "2C", "3C", "4C", "2H", "3H", "4H"},
       1},
      {"TopCardsAndDiamondVoid",
       kSpades,
       {"AS", "KS", "AH", "QH", "2H", "3H", "4H", "5H", "2C", "3C", "4C", "5C", "6C"},
       5},
      {"TrumpsSkippedSingleDiamondStops",
       kHearts,
       {"5D", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC"},
       2},
      {"ClubsTrumpsSingleHeartFirst",
       kClubs,
       {"9H", "3C", "AD", "3D", "4D", "5D", "6D", "7D", "2S", "3S", "4S", "5S", "6S"},
       2},
      {"TrumpVoidIsNeverShort",
       kClubs,
       {"2D", "3D", "4D", "5D", "2H", "3H", "4H", "5H", "2S", "3S", "4S", "5S", "6S"},
       1},
      {"OneSmallTrumpRoundsDownToMinimum",
       kDiamonds,
       {"2D", "2C", "3C", "4C", "5C", "2H", "3H", "4H", "5H", "2S", "3S", "4S", "5S"},
       1},
      {"ThreeSmallTrumpsAddOne",
       kDiamonds,
       {"2D", "3D", "4D", "AS", "2C", "3C", "4C", "2H", "3H", "4H", "2S", "3S", "4S"},
       2},
      {"FourSmallTrumpsAddTwo",
       kDiamonds,
       {"2D", "3D", "4D", "QD", "AS", "2C", "3C", "4C", "2H", "3H", "2S", "3S", "4S"},
       3},
      {"TrumpKingIsTopNotSmall",
       kHearts,
       {"KH", "QH", "JH", "2D", "3D", "4D", "2C", "3C", "4C", "2S", "3S", "4S", "5S"},
       2},
      {"HalfFromShortSuitTotalRoundsDown",
       kSpades,
       {"2S", "AH", "2H", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JD"},
       2},
      // Two short side suits: the one looked at first (Hearts, Diamonds, Spades, Clubs) counts.
      {"SingleHeartBeforeVoidDiamondsAndClubs",
       kSpades,
       {"9H", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS", "KS"},
       7},
      {"SingleDiamondBeforeVoidSpades",
       kClubs,
       {"5D", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"},
       2},
      {"SingleSpadeBeforeVoidClubs",
       kDiamonds,
       {"5S", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"},
       2},
  };
  for (const BidRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Puts the whole pack with the player first, so West holds none of the previous row's cards.
    Everything(kPlayer);
    Give(kWest, r.hand);
    game.Trumps = r.trumps;
    EXPECT_EQ(GetBid(kWest), r.bid);
  }
}

TEST_F(BiddingTest, GetBidLeavesTheSeatsSuitCounts) {
  Give(kEast, {"AS", "KS", "2D", "3H", "4H", "5H"});
  game.Trumps = kClubs;
  // The bid is ignored; the call is made for the counts it leaves behind.
  GetBid(kEast);
  EXPECT_EQ(game.SuitCountOf(kDiamonds), 1);
  EXPECT_EQ(game.SuitCountOf(kClubs), 0);
  EXPECT_EQ(game.SuitCountOf(kHearts), 3);
  EXPECT_EQ(game.SuitCountOf(kSpades), 2);
}

TEST_F(BiddingTest, SuitTotalsOfAnEmptySeatIsAllZero) {
  // Starts from counts that are not zero, so the zeros below must have been written by SuitTotals.
  game.SuitCount = {3, 4, 5, 1};
  Everything(kNoHand);
  SuitTotals(kNorth);
  for (int16_t n : game.SuitCount) EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace larkspur::test
