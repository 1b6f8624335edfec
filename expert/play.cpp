#include "expert/play.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

#include "expert/dd_solver.h"
#include "expert/bidding.h"
#include "expert/solver.h"

namespace larkspur::expert {

namespace {

constexpr uint64_t kDeck = ((uint64_t{1} << 53) - 1) & ~uint64_t{1};  // cards 1..52

inline uint64_t Bit(int card) { return uint64_t{1} << card; }

int HandScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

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

// A guess that fits the bids: a random guess, then swaps of one card between two unseen hands,
// each kept with the odds of the bids' likelihoods after against before (a Metropolis walk,
// the swap symmetric, so the guesses are drawn as the bids weigh them). Drawing whole guesses
// and keeping one by its weight fitted all three bids one time in fifty.
constexpr int kSwaps = 48;

double Fit(const SeatView& v, int seat, uint64_t hand) {
  return BidLikelihood(v, seat, hand | v.played[static_cast<size_t>(seat)]);
}

bool WeightedGuess(const SeatView& v, std::mt19937_64& rng, std::array<uint64_t, 4>& hands) {
  bool dealt = false;
  for (int attempt = 0; attempt < 4 && !dealt; ++attempt) dealt = Guess(v, rng, hands);
  if (!dealt) return false;
  std::array<int, 3> others{};
  std::array<double, 4> fit{};
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == v.seat) continue;
    others[static_cast<size_t>(n++)] = s;
    fit[static_cast<size_t>(s)] = Fit(v, s, hands[static_cast<size_t>(s)]);
  }
  bool heard = false;
  for (int s : others) heard = heard || v.bids[static_cast<size_t>(s)] > 0;
  if (!heard) return true;
  for (int k = 0; k < kSwaps; ++k) {
    const int i = std::uniform_int_distribution<int>(0, 2)(rng);
    const int a = others[static_cast<size_t>(i)], b = others[static_cast<size_t>((i + 1 + (rng() & 1)) % 3)];
    uint64_t& ha = hands[static_cast<size_t>(a)];
    uint64_t& hb = hands[static_cast<size_t>(b)];
    if (ha == 0 || hb == 0) continue;
    auto pick = [&](uint64_t set) {
      int r = std::uniform_int_distribution<int>(0, std::popcount(set) - 1)(rng);
      while (r-- > 0) set &= set - 1;
      return std::countr_zero(set);
    };
    const int x = pick(ha), y = pick(hb);
    if ((v.voids[static_cast<size_t>(b)] & (1u << (SuitOf(x) - 4))) ||
        (v.voids[static_cast<size_t>(a)] & (1u << (SuitOf(y) - 4))))
      continue;
    const uint64_t na = (ha & ~Bit(x)) | Bit(y), nb = (hb & ~Bit(y)) | Bit(x);
    const double fa = Fit(v, a, na), fb = Fit(v, b, nb);
    const double before = fit[static_cast<size_t>(a)] * fit[static_cast<size_t>(b)];
    if (fa * fb < before && std::uniform_real_distribution<double>(0, 1)(rng) * before >= fa * fb) continue;
    ha = na;
    hb = nb;
    fit[static_cast<size_t>(a)] = fa;
    fit[static_cast<size_t>(b)] = fb;
  }
  return true;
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

// Guesses for a decision with `left` tricks to go.
int SamplesFor(const Budget& b, int left) {
  return left >= b.earlyFrom ? std::min(b.earlySamples, b.samples) : b.samples;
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
  if (candidates.size() < 2) return d;
  // Without libdds a whole deal can take our own search seconds: the long positions are left
  // to the rules of thumb then (the game offers no Expert without it).
  if (left > kOwnSolverTricks && !OutsideSolverAvailable()) return d;

  const bool weNS = IsNorthSouth(v.seat);
  const int ourWon = v.tricksWon[static_cast<size_t>(v.seat)] + v.tricksWon[static_cast<size_t>((v.seat + 2) % 4)];
  const int theirWon =
      v.tricksWon[static_cast<size_t>((v.seat + 1) % 4)] + v.tricksWon[static_cast<size_t>((v.seat + 3) % 4)];
  const int ourBid = v.bids[static_cast<size_t>(v.seat)] + v.bids[static_cast<size_t>((v.seat + 2) % 4)];
  const int theirBid =
      v.bids[static_cast<size_t>((v.seat + 1) % 4)] + v.bids[static_cast<size_t>((v.seat + 3) % 4)];
  std::mt19937_64 rng(seed);
  const int samples = SamplesFor(budget, left);
  if (budget.nodes > 0 && left > kOwnSolverTricks) ForgetOutsideTable();
  std::vector<double> total(candidates.size(), 0.0), tricks(candidates.size(), 0.0);
  // Every guess is solved exactly for every card: the score is the game's own, overtricks and
  // the other side's contract included. The work is counted in guesses and in the solvers'
  // own nodes, nothing else.
  for (int draw = 0; d.samples < samples && draw < 4 * samples; ++draw) {
    if (budget.nodes > 0 && d.nodes >= budget.nodes && d.samples >= budget.fewest) break;
    std::array<uint64_t, 4> hands{};
    if (!WeightedGuess(v, rng, hands)) break;
    Position p;
    p.hands = hands;
    p.trumps = v.trumps;
    p.leader = v.leader;
    for (int c : v.trick) p.trick[static_cast<size_t>(p.played++)] = c;
    std::array<int8_t, 53> ns{};
    uint64_t nodes = 0;
    if (!CardTricks(p, ns, &nodes)) break;
    d.nodes += nodes;
    for (size_t k = 0; k < candidates.size(); ++k) {
      const int nsRest = ns[static_cast<size_t>(candidates[k])];
      const int ourRest = weNS ? nsRest : left - nsRest;
      const int ours = ourWon + ourRest, theirs = theirWon + left - ourRest;
      total[k] += HandScore(ourBid, ours) - HandScore(theirBid, theirs);
      tricks[k] += ours;
    }
    ++d.samples;
  }
  if (d.samples == 0) return d;
  d.cards = candidates;
  for (double t : total) d.means.push_back(t / d.samples);

  // The best on average; among equals the most tricks, else the first of the candidates, the
  // lowest card of the lowest suit: a rule of its own, so that the choice is the search's.
  size_t best = 0;
  for (size_t k = 1; k < candidates.size(); ++k)
    if (total[k] > total[best] + 1e-9 ||
        (std::abs(total[k] - total[best]) <= 1e-9 && tricks[k] > tricks[best] + 1e-9))
      best = k;
  d.card = candidates[best];
  return d;
}

}  // namespace larkspur::expert
