#include "expert/bidding.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "expert/solver.h"

namespace larkspur::expert {

namespace {

inline uint64_t Bit(int card) { return uint64_t{1} << card; }
// The card of `value` (2 to 14) in `suit`.
inline int CardOf(int suit, int value) { return (suit - 4) * 13 + value - 1; }

int HandScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

// A guessed hand's bid is weighed by how far it misses the bid heard. A robot's bid is an exact
// function of its cards and what it had heard, so a miss all but rules the guess out; but the
// seat may be a person, read at the partnership's level, whose bids keep no rule, and a weight
// that never reaches 0 still ranks the guesses by how near they come.
constexpr double kMissWeights[] = {1.0, 1e-2, 1e-4, 1e-6};

}  // namespace

int RuleOfThumbTricks(uint64_t hand, int trumps) {
  uint64_t aceKing = 0;
  for (int suit = 4; suit <= 7; ++suit) aceKing |= Bit((suit - 4) * 13 + 13) | Bit((suit - 4) * 13 + 12);
  const int top = std::popcount(hand & aceKing);
  const int smallTrumps = std::popcount(hand & ~aceKing & SuitMask(trumps));
  int shortSuit = 0;
  for (int suit : {6, 4, 7, 5}) {
    if (suit == trumps) continue;
    const int count = std::popcount(hand & SuitMask(suit));
    if (count < 2) {
      shortSuit = 2 - count;
      break;
    }
  }
  const int total = (2 * (top + shortSuit) + smallTrumps) / 2;
  return total <= 0 ? 1 : total;
}

namespace bidmodel {

std::array<double, kHandFeatures> HandFeatures(uint64_t hand, int trumps) {
  std::array<double, kHandFeatures> f{};
  f[0] = 1;
  int trumpCount = 0;
  if (trumps >= 4 && trumps <= 7) {
    trumpCount = std::popcount(hand & SuitMask(trumps));
    f[1] = trumpCount;
    for (int value = 14, k = 2; value >= 10; --value, ++k)
      f[static_cast<size_t>(k)] = (hand & Bit(CardOf(trumps, value))) ? 1 : 0;
  }
  int voids = 0, singletons = 0, doubletons = 0, length = 0, bare = 0;
  for (int suit = 4; suit <= 7; ++suit) {
    if (suit == trumps) continue;
    const uint64_t cards = hand & SuitMask(suit);
    const int count = std::popcount(cards);
    for (int value = 14, k = 7; value >= 10; --value, ++k)
      if (cards & Bit(CardOf(suit, value))) f[static_cast<size_t>(k)] += 1;
    voids += count == 0;
    singletons += count == 1;
    doubletons += count == 2;
    length += std::max(0, count - 4);
    // A king alone or a queen with at most one guard is seldom a trick.
    if (count == 1 && (cards & Bit(CardOf(suit, 13)))) ++bare;
    if (count <= 2 && (cards & Bit(CardOf(suit, 12)))) ++bare;
  }
  f[12] = voids;
  f[13] = singletons;
  f[14] = doubletons;
  f[15] = (2 * voids + singletons) * std::min(trumpCount, 4);  // short suits are worth ruffs
  f[16] = length;
  f[17] = bare;
  f[18] = std::max(0, trumpCount - 4);
  f[19] = RuleOfThumbTricks(hand, trumps);
  return f;
}

int SituationOf(const SeatView& v, std::array<double, kBidFeatures>& bidFeatures) {
  bidFeatures = {};
  const int partner = (v.seat + 2) % 4;
  const int leader = (v.dealer + 1) % 4;
  // The opponents who have bid, in the order they bid.
  int opponents[2], heard = 0;
  for (int k = 0; k < 4; ++k) {
    const int s = (leader + k) % 4;
    if (s % 2 != v.seat % 2 && v.bids[static_cast<size_t>(s)] > 0) opponents[heard++] = s;
  }
  auto expert = [&](int s) { return v.expertBidder[static_cast<size_t>(s)] ? 1 : 0; };
  const int partnerBid = v.bids[static_cast<size_t>(partner)];
  if (partnerBid <= 0) {
    if (heard == 0) return 0;
    bidFeatures[1] = v.bids[static_cast<size_t>(opponents[0])];
    return 1 + expert(opponents[0]);
  }
  bidFeatures[0] = partnerBid;
  if (heard < 2) {
    // A partner heard before any opponent does not happen at the table; an opponent's usual
    // bid stands in.
    bidFeatures[1] = heard == 1 ? v.bids[static_cast<size_t>(opponents[0])] : 3;
    return 3 + 2 * expert(partner) + (heard == 1 ? expert(opponents[0]) : 0);
  }
  bidFeatures[1] = v.bids[static_cast<size_t>(opponents[0])];
  bidFeatures[2] = v.bids[static_cast<size_t>(opponents[1])];
  return 7 + 2 * expert(partner) + expert(opponents[1]);
}

void Estimate(const Model& m, const SeatView& v, double& mean, double& spread, double& share) {
  std::array<double, kBidFeatures> bids{};
  const Row& row = m.rows[static_cast<size_t>(SituationOf(v, bids))];
  const std::array<double, kHandFeatures> f = HandFeatures(v.hand, v.trumps);
  mean = 0;
  for (int i = 0; i < kHandFeatures; ++i) mean += row.weights[static_cast<size_t>(i)] * f[static_cast<size_t>(i)];
  for (int i = 0; i < kBidFeatures; ++i)
    mean += row.weights[static_cast<size_t>(kHandFeatures) + static_cast<size_t>(i)] * bids[static_cast<size_t>(i)];
  spread = row.spread;
  share = row.share;
}

double ExpectedScore(const Model& m, const SeatView& v, int contract, int theirs, double mean, double spread) {
  // The partnership's tricks, a normal spread rounded to whole tricks, the tails at 0 and 13.
  const int side = v.seat % 2 == 0 ? 0 : 1;
  const int ours = v.totals[static_cast<size_t>(side)], theirTotal = v.totals[static_cast<size_t>(1 - side)];
  const double scale = 1 / (spread * std::sqrt(2.0));
  double below = 0, expected = 0;
  for (int t = 0; t <= 13; ++t) {
    const double upTo = t == 13 ? 1.0 : 0.5 * std::erfc(-(t + 0.5 - mean) * scale);
    const double p = upTo - below;
    below = upTo;
    const int score = HandScore(contract, t);
    // Near the end of the game the points matter less than who is ahead when a side reaches the
    // target: a safe contract that gets there first is worth more, and so is a bolder one when
    // the opponents are about to get there.
    const int u = ours + score, w = theirTotal + HandScore(theirs, 13 - t);
    const double game = (u >= v.target || w >= v.target) && u != w ? (u > w ? m.gameValue : -m.gameValue) : 0;
    expected += p * (score + game);
  }
  return expected;
}

int ChooseBidWith(const Model& m, const SeatView& v) {
  double mean = 0, spread = 0, share = 0;
  Estimate(m, v, mean, spread, share);
  const int partnerBid = v.bids[static_cast<size_t>((v.seat + 2) % 4)];
  if (partnerBid <= 0) {
    // The first partner bids its own contribution, the partnership's expected tricks less an
    // average partner's share, and leaves the contract to the partner, who will know more.
    const int bid = static_cast<int>(std::floor(mean - share - m.firstShift + 0.5));
    return std::clamp(bid, 1, 13);
  }
  // The second sets the contract worth most and bids what the first partner's bid leaves. An
  // opponent yet to bid is guessed to bid as its level usually does: classic contracts come out
  // near the tricks, expert ones a trick and a third below.
  int theirs = 0;
  bool guessed = false;
  for (int s = (v.seat + 1) % 4, k = 0; k < 2; ++k, s = (s + 2) % 4) {
    theirs += v.bids[static_cast<size_t>(s)];
    guessed = guessed || v.bids[static_cast<size_t>(s)] <= 0;
  }
  if (guessed) {
    const bool expert = v.expertBidder[static_cast<size_t>((v.seat + 1) % 4)];
    theirs = std::max(theirs + 1, static_cast<int>(std::lround(13 - mean + (expert ? -1.3 : 0.4))));
  }
  int bestContract = partnerBid + 1;
  double bestScore = -1e9;
  for (int contract = partnerBid + 1; contract <= std::max(13, partnerBid + 1); ++contract) {
    const double score = ExpectedScore(m, v, contract, theirs, mean, spread);
    if (score > bestScore) {
      bestScore = score;
      bestContract = contract;
    }
  }
  return std::clamp(bestContract - partnerBid, 1, 13);
}

}  // namespace bidmodel

int ChooseBid(const SeatView& v, uint64_t /*seed*/) { return bidmodel::ChooseBidWith(bidmodel::kModel, v); }

double BidLikelihood(const SeatView& v, int seat, uint64_t dealt) {
  const int bid = v.bids[static_cast<size_t>(seat)];
  if (bid <= 0) return 1;
  int expected = 0;
  if (!v.expertBidder[static_cast<size_t>(seat)]) {
    expected = RuleOfThumbTricks(dealt, v.trumps);
  } else {
    // The expert's bid from what it had heard: the bids before its own, from the dealer's left.
    SeatView then;
    then.seat = seat;
    then.hand = dealt;
    then.trumps = v.trumps;
    then.dealer = v.dealer;
    then.expertBidder = v.expertBidder;
    then.totals = v.totals;
    then.target = v.target;
    for (int s = (v.dealer + 1) % 4; s != seat; s = (s + 1) % 4)
      then.bids[static_cast<size_t>(s)] = v.bids[static_cast<size_t>(s)];
    expected = bidmodel::ChooseBidWith(bidmodel::kModel, then);
  }
  return kMissWeights[std::min(std::abs(expected - bid), 3)];
}

}  // namespace larkspur::expert
