#include "core/expert_bidding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "core/expert_solver.h"

namespace larkspur::expert {

namespace {

constexpr uint64_t kDeck = ((uint64_t{1} << 53) - 1) & ~uint64_t{1};  // cards 1..52

inline uint64_t Bit(int card) { return uint64_t{1} << card; }

int HandScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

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

int ChooseBid(const SeatView& v, uint64_t seed) {
  // A partnership's tricks against its two rule-of-thumb estimates, fitted on self-play of the
  // rules-of-thumb robots: mean 0.63 + 0.853 x the sum, spread 1.39 tricks.
  constexpr double kBase = 0.63, kSlope = 0.853, kSpread = 1.39;
  const int partner = (v.seat + 2) % 4;
  const int mine = RuleOfThumbTricks(v.hand, v.trumps);
  double partnerShare = v.bids[static_cast<size_t>(partner)];
  if (partnerShare <= 0) {
    // The partner has not bid: its estimate on average over guesses at its hand.
    std::mt19937_64 rng(seed);
    const uint64_t unseen = kDeck & ~v.hand;
    std::vector<int> cards;
    for (uint64_t r = unseen; r; r &= r - 1) cards.push_back(std::countr_zero(r));
    double sum = 0;
    constexpr int kGuesses = 64;
    for (int g = 0; g < kGuesses; ++g) {
      std::shuffle(cards.begin(), cards.end(), rng);
      uint64_t h = 0;
      for (int k = 0; k < 13; ++k) h |= Bit(cards[static_cast<size_t>(k)]);
      sum += RuleOfThumbTricks(h, v.trumps);
    }
    partnerShare = sum / kGuesses;
  }
  const double mean = kBase + kSlope * (mine + partnerShare);
  auto below = [&](double t) { return 0.5 * std::erfc(-(t - mean) / (kSpread * std::sqrt(2.0))); };
  double bestScore = -1e9;
  int bestContract = 1;
  for (int contract = 1; contract <= 13; ++contract) {
    double expected = 0;
    for (int t = 0; t <= 13; ++t) {
      const double pt = below(t + 0.5) - (t == 0 ? 0.0 : below(t - 0.5));
      expected += pt * HandScore(contract, t);
    }
    if (expected > bestScore) {
      bestScore = expected;
      bestContract = contract;
    }
  }
  const int bid = bestContract - static_cast<int>(std::lround(partnerShare));
  return std::clamp(bid, 1, 13);
}

double BidLikelihood(const SeatView& v, int seat, uint64_t dealt) {
  // Seats are taken to bid roughly by the rule of thumb, so a guess far from its bid is seldom
  // kept.
  const int bid = v.bids[static_cast<size_t>(seat)];
  if (bid <= 0) return 1;
  const int miss = std::abs(RuleOfThumbTricks(dealt, v.trumps) - bid);
  static constexpr double kWeights[] = {1.0, 0.45, 0.12, 0.03};
  return kWeights[std::min(miss, 3)];
}

}  // namespace larkspur::expert
