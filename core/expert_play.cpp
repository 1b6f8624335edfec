#include "core/expert_play.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <random>

#include "core/expert_solver.h"

namespace larkspur::expert {

namespace {

constexpr uint64_t kDeck = ((uint64_t{1} << 53) - 1) & ~uint64_t{1};  // cards 1..52

inline uint64_t Bit(int card) { return uint64_t{1} << card; }

int HandScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

// How likely the bidding made public is for a guessed hand of a seat: seats are taken to bid
// roughly by the rule of thumb, so a guess far from its seat's bid is seldom kept.
double BidWeight(uint64_t fullHand, int bid, int trumps) {
  if (bid <= 0) return 1;
  const int miss = std::abs(RuleOfThumbTricks(fullHand, trumps) - bid);
  static constexpr double kWeights[] = {1.0, 0.45, 0.12, 0.03};
  return kWeights[std::min(miss, 3)];
}

// One guess at the unseen cards: every other seat gets as many as it still holds and none of a
// suit it has shown out of. False when the constraints left no room (rare; the caller retries).
bool Guess(const SeatView& v, std::mt19937_64& rng, std::array<uint64_t, 4>& hands) {
  uint64_t unseen = kDeck & ~v.hand;
  for (uint64_t p : v.played) unseen &= ~p;
  std::array<int, 4> room{};
  for (int s = 0; s < 4; ++s) {
    hands[static_cast<size_t>(s)] = s == v.seat ? v.hand : 0;
    room[static_cast<size_t>(s)] = s == v.seat ? 0 : 13 - std::popcount(v.played[static_cast<size_t>(s)]);
  }
  std::vector<int> cards;
  for (uint64_t r = unseen; r; r &= r - 1) cards.push_back(std::countr_zero(r));
  std::shuffle(cards.begin(), cards.end(), rng);
  // The most constrained suits first, so that a seat void in some suits is filled from the rest.
  auto eligible = [&](int card) {
    int n = 0;
    for (int s = 0; s < 4; ++s)
      if (s != v.seat && !(v.voids[static_cast<size_t>(s)] & (1u << (SuitOf(card) - 4)))) ++n;
    return n;
  };
  std::stable_sort(cards.begin(), cards.end(), [&](int a, int b) { return eligible(a) < eligible(b); });
  for (int c : cards) {
    int total = 0;
    std::array<int, 4> w{};
    for (int s = 0; s < 4; ++s) {
      if (s == v.seat || (v.voids[static_cast<size_t>(s)] & (1u << (SuitOf(c) - 4)))) continue;
      w[static_cast<size_t>(s)] = room[static_cast<size_t>(s)];
      total += room[static_cast<size_t>(s)];
    }
    if (total == 0) return false;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
    int s = 0;
    while (pick >= w[static_cast<size_t>(s)]) pick -= w[static_cast<size_t>(s++)];
    hands[static_cast<size_t>(s)] |= Bit(c);
    --room[static_cast<size_t>(s)];
  }
  return true;
}

// A guess, weighted towards the bids: a few tries, the best kept.
bool WeightedGuess(const SeatView& v, std::mt19937_64& rng, std::array<uint64_t, 4>& hands) {
  double best = -1;
  std::array<uint64_t, 4> tryHands{};
  for (int attempt = 0; attempt < 12; ++attempt) {
    if (!Guess(v, rng, tryHands)) continue;
    double w = 1;
    for (int s = 0; s < 4; ++s)
      if (s != v.seat)
        w *= BidWeight(tryHands[static_cast<size_t>(s)] | v.played[static_cast<size_t>(s)],
                       v.bids[static_cast<size_t>(s)], v.trumps);
    if (w > best) {
      best = w;
      hands = tryHands;
    }
    if (std::uniform_real_distribution<double>(0, 1)(rng) < w) return true;
  }
  return best >= 0;
}

// The candidates: one card of each run of touching cards (nothing unplayed between them).
std::vector<int> Candidates(const SeatView& v, uint64_t legal) {
  uint64_t gone = 0;
  for (uint64_t p : v.played) gone |= p;
  uint64_t live = kDeck & ~gone;
  for (int c : v.trick) live |= Bit(c);
  std::vector<int> out;
  for (uint64_t r = legal; r; r &= r - 1) {
    const int c = std::countr_zero(r);
    const uint64_t below = live & SuitMask(SuitOf(c)) & (Bit(c) - 1);
    if (below && (legal & Bit(63 - std::countl_zero(below)))) continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

uint64_t LegalFor(const SeatView& v) {
  if (v.trick.empty()) return v.hand;
  const uint64_t follow = v.hand & SuitMask(SuitOf(v.trick.front()));
  return follow ? follow : v.hand;
}

Decision ChooseCard(const SeatView& v, uint64_t seed, const Budget& budget, int fallback) {
  Decision d;
  d.card = fallback;
  const uint64_t legal = LegalFor(v);
  if (legal == 0) return d;
  if (!(legal & Bit(fallback))) d.card = std::countr_zero(legal);
  const std::vector<int> candidates = Candidates(v, legal);
  d.candidates = static_cast<int>(candidates.size());
  const int left = std::popcount(v.hand);  // tricks to go, this one included
  if (candidates.size() < 2 || left > budget.maxTricksLeft) return d;

  const bool weNS = IsNorthSouth(v.seat);
  const int ourWon = v.tricksWon[static_cast<size_t>(v.seat)] + v.tricksWon[static_cast<size_t>((v.seat + 2) % 4)];
  const int theirWon =
      v.tricksWon[static_cast<size_t>((v.seat + 1) % 4)] + v.tricksWon[static_cast<size_t>((v.seat + 3) % 4)];
  const int ourBid = v.bids[static_cast<size_t>(v.seat)] + v.bids[static_cast<size_t>((v.seat + 2) % 4)];
  const int theirBid =
      v.bids[static_cast<size_t>((v.seat + 1) % 4)] + v.bids[static_cast<size_t>((v.seat + 3) % 4)];
  std::mt19937_64 rng(seed);
  // One table for the decision, wiped at its start: what a decision finds depends on nothing
  // before it.
  thread_local Solver solver;
  solver.ClearTable();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(static_cast<int64_t>(budget.milliseconds * 1000));
  const int samples = left >= 10 ? std::min(budget.earlySamples, budget.samples) : budget.samples;
  std::vector<double> total(candidates.size(), 0.0), tricks(candidates.size(), 0.0);
  std::vector<double> value(candidates.size()), tr(candidates.size());
  std::vector<int> guess(candidates.size(), -1);  // each card's count in the last guess solved
  uint64_t used = 0;
  // A guess too deep for its nodes is dropped and does not count: the draws go on until enough
  // have finished or the nodes run out.
  for (int draw = 0; d.samples < samples && draw < 4 * samples && used < budget.nodes; ++draw) {
    std::array<uint64_t, 4> hands{};
    if (!WeightedGuess(v, rng, hands)) break;
    Position p;
    p.hands = hands;
    p.trumps = v.trumps;
    p.leader = v.leader;
    for (int c : v.trick) p.trick[static_cast<size_t>(p.played++)] = c;

    const uint64_t before = solver.Nodes();
    solver.SetLimits({std::min(budget.sampleNodes, budget.nodes - used), deadline});
    bool complete = true;
    std::vector<int> counts(candidates.size(), -1);
    std::vector<Position> after(candidates.size());
    std::vector<int> ourNow(candidates.size()), theirNow(candidates.size()), future(candidates.size());
    for (size_t k = 0; k < candidates.size(); ++k) {
      int nsWon = 0;
      after[k] = Play(p, candidates[k], nsWon);
      const Position& q = after[k];
      future[k] = (std::popcount(q.hands[0] | q.hands[1] | q.hands[2] | q.hands[3]) + q.played) / 4;
      const bool settled = p.played == 3;
      const bool usWon = settled && (nsWon == 1) == weNS;
      ourNow[k] = ourWon + (usWon ? 1 : 0);
      theirNow[k] = theirWon + (settled && !usWon ? 1 : 0);
    }
    const bool deep = left >= budget.countFrom;
    if (deep) {
      // First the two questions that carry nearly all the points, do we make ours and do we
      // sink theirs; each card's score so far counts every contract trick as just made.
      for (size_t k = 0; k < candidates.size() && complete; ++k) {
        const Position& q = after[k];
        const int f = future[k];
        const int ourNeed = ourBid - ourNow[k], sink = f - (theirBid - theirNow[k]) + 1;
        auto atLeastOurs = [&](int n) {
          if (n <= 0) return 1;
          if (n > f) return 0;
          const int r = weNS ? solver.AtLeast(q, n) : solver.AtLeast(q, f - n + 1);
          return r < 0 ? -1 : weNS ? r : 1 - r;
        };
        const int made = atLeastOurs(ourNeed);
        const int sunk = made < 0 ? -1 : atLeastOurs(sink);
        if (made < 0 || sunk < 0) complete = false;
        else value[k] = (made ? 10 * ourBid : -10 * ourBid) - (sunk ? -10 * theirBid : 10 * theirBid);
        tr[k] = 0;
      }
    }
    if (complete) {
      // Then every card counted exactly, so that the score is the game's own, overtricks
      // included. A deep guess keeps its made-or-sunk scores when the count would take more
      // than the guess's nodes. The count starts from this card's count in the last guess,
      // or the card before's in this one, or else our contract: it is seldom far from these,
      // and then it takes two yes/no searches.
      std::vector<double> exact(candidates.size()), exactTricks(candidates.size());
      if (deep) {
        // A count seldom costs more than twice the two questions; past that, it would only
        // take nodes from the next guesses.
        const uint64_t spent = solver.Nodes() - before;
        const uint64_t room = std::min(budget.sampleNodes, budget.nodes - used);
        solver.SetLimits({std::min(2 * spent, room > spent ? room - spent : 0), deadline});
      }
      bool counted = true;
      for (size_t k = 0; k < candidates.size(); ++k) {
        const int f = future[k];
        const int bidHint = weNS ? ourBid - ourNow[k] : f - (ourBid - ourNow[k]);
        const int hint = guess[k] >= 0 ? guess[k] : k > 0 ? counts[k - 1] : std::clamp(bidHint, 0, f);
        const int ns = solver.Tricks(after[k], std::min(hint, f));
        if (ns < 0) {
          counted = false;
          break;
        }
        counts[k] = ns;
        const int ours = ourNow[k] + (weNS ? ns : f - ns);
        const int theirs = theirNow[k] + f - (ours - ourNow[k]);
        exact[k] = HandScore(ourBid, ours) - HandScore(theirBid, theirs);
        exactTricks[k] = ours;
      }
      if (counted) {
        value = exact;
        tr = exactTricks;
      } else if (!deep) {
        complete = false;
      }
    }
    used += solver.Nodes() - before;
    if (solver.ClockStopped()) d.clockStopped = true;
    if (!complete) {
      // Too deep a guess for its share of the budget: drop it and try another while the
      // decision's own limits last.
      if (std::chrono::steady_clock::now() >= deadline) break;
      continue;
    }
    if (counts.back() >= 0) guess = counts;
    for (size_t k = 0; k < candidates.size(); ++k) {
      total[k] += value[k];
      tricks[k] += tr[k];
    }
    ++d.samples;
  }
  d.nodes = used;
  if (d.samples == 0) return d;

  // The best on average; among equals the rules of thumb's card, else the most tricks, else
  // the lowest card.
  size_t best = 0;
  for (size_t k = 1; k < candidates.size(); ++k)
    if (total[k] > total[best] + 1e-9 ||
        (std::abs(total[k] - total[best]) <= 1e-9 && tricks[k] > tricks[best] + 1e-9))
      best = k;
  // The fallback stands for the run it belongs to: the highest candidate of its suit below it.
  size_t rep = candidates.size();
  for (size_t k = 0; k < candidates.size(); ++k)
    if (SuitOf(candidates[k]) == SuitOf(d.card) && candidates[k] <= d.card) rep = k;
  if (rep < candidates.size() && std::abs(total[rep] - total[best]) <= 1e-9 &&
      std::abs(tricks[rep] - tricks[best]) <= 1e-9)
    return d;
  d.card = candidates[best];
  return d;
}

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

}  // namespace larkspur::expert
