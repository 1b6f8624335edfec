#include "expert/bidding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "core/bidding.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

constexpr int kTrumpsOf[4] = {kHearts, kDiamonds, kClubs, kSpades};  // by dealer

uint64_t HandOf(const std::vector<std::string>& codes) {
  uint64_t hand = 0;
  for (const std::string& c : codes) hand |= uint64_t{1} << Card(c);
  return hand;
}

std::array<uint64_t, 4> RandomDeal(std::mt19937_64& rng) {
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  std::array<uint64_t, 4> hands{};
  for (size_t k = 0; k < 52; ++k) hands[k % 4] |= uint64_t{1} << deck[k];
  return hands;
}

// The view of `seat` once the seats before it, from the dealer's left, have bid `bids`.
expert::SeatView ViewAt(int seat, uint64_t hand, int dealer, const std::array<int, 4>& bids,
                        std::array<bool, 4> expert = {true, true, true, true}, std::array<int, 2> totals = {}) {
  expert::SeatView v;
  v.seat = seat;
  v.hand = hand;
  v.trumps = kTrumpsOf[dealer];
  v.dealer = dealer;
  v.expertBidder = expert;
  v.totals = totals;
  for (int s = (dealer + 1) % 4; s != seat; s = (s + 1) % 4)
    v.bids[static_cast<size_t>(s)] = bids[static_cast<size_t>(s)];
  return v;
}

// The four bids of a deal, each seat bidding in turn at its level.
std::array<int, 4> BidAround(const std::array<uint64_t, 4>& hands, int dealer, std::array<bool, 4> expert) {
  std::array<int, 4> bids{};
  for (int k = 0; k < 4; ++k) {
    const int s = (dealer + 1 + k) % 4;
    const uint64_t hand = hands[static_cast<size_t>(s)];
    bids[static_cast<size_t>(s)] = expert[static_cast<size_t>(s)]
                                       ? expert::ChooseBid(ViewAt(s, hand, dealer, bids, expert), 0)
                                       : expert::RuleOfThumbTricks(hand, kTrumpsOf[dealer]);
  }
  return bids;
}

class ExpertBiddingTest : public HandTest {};

// The sampler reads a classic seat's bid by the rule of thumb: it must be the classic robots'
// own bid to the trick, or the guesses it keeps are the wrong ones.
TEST_F(ExpertBiddingTest, TheRuleOfThumbIsTheClassicBid) {
  std::mt19937_64 rng(19);
  for (int deal = 0; deal < 200; ++deal) {
    const std::array<uint64_t, 4> hands = RandomDeal(rng);
    for (int s = 0; s < 4; ++s)
      for (uint64_t r = hands[static_cast<size_t>(s)]; r; r &= r - 1)
        game.Cards[std::countr_zero(r)].Place = static_cast<int16_t>(s);
    for (int16_t trumps = kDiamonds; trumps <= kSpades; ++trumps) {
      game.Trumps = trumps;
      for (int16_t s = 0; s < 4; ++s)
        ASSERT_EQ(expert::RuleOfThumbTricks(hands[static_cast<size_t>(s)], trumps), GetBid(s)) << deal;
    }
  }
}

TEST(ExpertBidLikelihoodTest, AClassicBidIsReadExactly) {
  std::mt19937_64 rng(5);
  const std::array<bool, 4> classic = {false, false, false, false};
  for (int deal = 0; deal < 100; ++deal) {
    const std::array<uint64_t, 4> hands = RandomDeal(rng);
    const int dealer = deal % 4;
    const std::array<int, 4> bids = BidAround(hands, dealer, classic);
    expert::SeatView v = ViewAt(0, hands[0], dealer, bids, classic);
    v.bids = bids;
    for (int s = 1; s < 4; ++s) {
      const uint64_t dealt = hands[static_cast<size_t>(s)];
      EXPECT_EQ(expert::BidLikelihood(v, s, dealt), 1.0);
      // A hand the rule would bid one more or one less for: all but ruled out, and two off less
      // likely still; never quite 0, since the seat might be a person who bids as it likes.
      for (int miss : {1, 2}) {
        for (int sign : {-1, 1}) {
          expert::SeatView off = v;
          off.bids[static_cast<size_t>(s)] = bids[static_cast<size_t>(s)] + sign * miss;
          if (off.bids[static_cast<size_t>(s)] < 1) continue;
          const double w = expert::BidLikelihood(off, s, dealt);
          EXPECT_GT(w, 0.0);
          EXPECT_LE(w, miss == 1 ? 0.01 : 0.0001);
        }
      }
    }
  }
}

// An expert seat's bid is read as the expert made it: from its cards and only the bids before
// its own.
TEST(ExpertBidLikelihoodTest, AnExpertBidIsReadFromWhatWasHeardWhenItWasMade) {
  std::mt19937_64 rng(8);
  const std::array<bool, 4> experts = {true, true, true, true};
  int told = 0;
  for (int deal = 0; deal < 100; ++deal) {
    const std::array<uint64_t, 4> hands = RandomDeal(rng);
    const int dealer = deal % 4;
    const std::array<int, 4> bids = BidAround(hands, dealer, experts);
    for (int reader = 0; reader < 4; ++reader) {
      expert::SeatView v = ViewAt(reader, hands[static_cast<size_t>(reader)], dealer, bids);
      v.bids = bids;
      for (int s = 0; s < 4; ++s) {
        if (s == reader) continue;
        EXPECT_EQ(expert::BidLikelihood(v, s, hands[static_cast<size_t>(s)]), 1.0) << deal;
        // The dealer bids last: changing its bid changes what no other seat heard.
        if (s != dealer) {
          expert::SeatView later = v;
          later.bids[static_cast<size_t>(dealer)] = bids[static_cast<size_t>(dealer)] % 13 + 1;
          EXPECT_EQ(expert::BidLikelihood(later, s, hands[static_cast<size_t>(s)]), 1.0) << deal;
        }
      }
      // Another seat's hand in its place mostly bids otherwise, and then weighs less.
      const int s = (reader + 1) % 4, other = (reader + 2) % 4;
      if (expert::BidLikelihood(v, s, hands[static_cast<size_t>(other)]) < 1) ++told;
    }
  }
  EXPECT_GE(told, 150);
}

// The fault this bidding mends: the second partner read the first partner's already lowered
// bid as the first partner's raw count and lowered the contract again, so expert contracts came
// out three tricks under what the partnership could take. A partnership takes 6.5 tricks on
// average; the contract worth most with the uncertainty a seat has lies one to one and a half
// below that.
TEST(ExpertBidTest, ContractsAverageATrickOrSoBelowThePartnershipsTricks) {
  std::mt19937_64 rng(11);
  double contracts = 0;
  int n = 0;
  for (int deal = 0; deal < 400; ++deal) {
    const std::array<uint64_t, 4> hands = RandomDeal(rng);
    const std::array<int, 4> bids = BidAround(hands, deal % 4, {true, true, true, true});
    contracts += bids[0] + bids[2] + bids[1] + bids[3];
    n += 2;
  }
  EXPECT_GE(contracts / n, 4.5);
  EXPECT_LE(contracts / n, 5.7);
}

struct BidTableRow {
  const char* name;
  const char* why;
  int dealer;  // trumps follow it, and the seat on its left bids first
  int seat;
  std::vector<std::string> hand;
  std::array<int, 4> before;   // the bids already made, by seat (0: not yet)
  std::array<bool, 4> expert;  // which seats bid as the expert does
  std::array<int, 2> totals;   // North-South, West-East
  int bid;
};

const std::array<bool, 4> kAllExpert = {true, true, true, true};
const std::array<bool, 4> kExpertNorthSouth = {true, false, true, false};

const std::vector<std::string> kNothing = {"2D", "3D", "4D", "5D", "2C", "3C", "4C",
                                           "2H", "3H", "4H", "2S", "3S", "4S"};
const std::vector<std::string> kAverage = {"AD", "7D", "4D", "KC", "9C", "5C", "2C",
                                           "QH", "8H", "3H", "JS", "6S", "2S"};
const std::vector<std::string> kModest = {"AD", "7D", "4D", "QC", "9C", "5C", "2C",
                                          "QH", "8H", "3H", "JS", "6S", "2S"};
const std::vector<std::string> kPower = {"AD", "KD", "QD", "JD", "5D", "AH", "KH",
                                         "AS", "KS", "4S", "AC", "KC", "3C"};
const std::vector<std::string> kAllSpades = {"2S", "3S", "4S", "5S", "6S", "7S", "8S",
                                             "9S", "TS", "JS", "QS", "KS", "AS"};

TEST(ExpertBidTest, BidTable) {
  const BidTableRow rows[] = {
      {"FirstToBidWithNothing",
       "its hand adds nothing, and 1 is the least a seat may bid",
       1,
       kNorth,
       kNothing,
       {},
       kAllExpert,
       {0, 0},
       1},
      {"FirstToBidWithAcesAndKings",
       "eight aces and kings and the top trumps: the first partner bids what its hand brings, a trick of caution "
       "off, and leaves the contract to its partner",
       1,
       kNorth,
       kPower,
       {},
       kAllExpert,
       {0, 0},
       9},
      {"ThirteenTrumps",
       "every trick is certain: the contract is all thirteen, whatever the partner said",
       3,
       kNorth,
       kAllSpades,
       {2, 3, 0, 0},
       kAllExpert,
       {0, 0},
       11},
      {"NothingOppositeAStrongPartner",
       "the contract rests on the partner's tricks: the least bid that adds to them",
       3,
       kNorth,
       kNothing,
       {6, 3, 0, 0},
       kAllExpert,
       {0, 0},
       1},
      {"AverageOppositeAnAveragePartner",
       "a partner's 2 is an average hand's and West's 3 a good one: together the contract worth most is 4",
       3,
       kNorth,
       kAverage,
       {2, 3, 0, 0},
       kAllExpert,
       {0, 0},
       2},
      {"ClassicOpponentsShowingLittle",
       "classic bids count aces, kings and trumps: theirs are few, so more of the tricks are ours",
       2,
       kNorth,
       kAverage,
       {2, 1, 0, 1},
       kExpertNorthSouth,
       {0, 0},
       4},
      {"ClassicOpponentsShowingMuch",
       "their aces and kings are tricks we shall not take",
       2,
       kNorth,
       kAverage,
       {2, 6, 0, 5},
       kExpertNorthSouth,
       {0, 0},
       1},
      {"ModestOppositeAnAveragePartner",
       "early in the game the points alone count: a contract of 4",
       3,
       kNorth,
       kModest,
       {2, 3, 0, 0},
       kAllExpert,
       {0, 0},
       2},
      {"ASafeContractReachesTheTarget",
       "the same cards at 270 to 100: 30 points win the game, so the safer contract of 3 is worth more than 4's "
       "extra ten",
       3,
       kNorth,
       kModest,
       {2, 3, 0, 0},
       kAllExpert,
       {270, 100},
       1},
      {"ABolderContractReachesTheTarget",
       "at 250 to 100 a contract of 5 wins the game if made, worth the risk over the 4 bid at the start",
       3,
       kNorth,
       kAverage,
       {2, 3, 0, 0},
       kAllExpert,
       {250, 100},
       3},
      {"TheOpponentsPassTheTargetToo",
       "at 280 all, their contract of 5 takes them to 330 if made; only 6 of ours gets past them (3 at the start)",
       2,
       kNorth,
       kAverage,
       {2, 2, 0, 3},
       kAllExpert,
       {280, 280},
       4},
      {"TheSameCardsAtTheStart",
       "the row above early in the game: the contract worth most is 5",
       2,
       kNorth,
       kAverage,
       {2, 2, 0, 3},
       kAllExpert,
       {0, 0},
       3},
  };
  for (const BidTableRow& r : rows) {
    SCOPED_TRACE(std::string(r.name) + ": " + r.why);
    expert::SeatView v = ViewAt(r.seat, HandOf(r.hand), r.dealer, r.before, r.expert, r.totals);
    EXPECT_EQ(expert::ChooseBid(v, 0), r.bid);
  }
}

}  // namespace
}  // namespace larkspur::test
