#include "core/expert_play.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <random>

#include "core/expert_bidding.h"
#include "core/expert_solver.h"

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

// A guess, weighted towards the bids: a few tries, the best kept.
bool WeightedGuess(const SeatView& v, std::mt19937_64& rng, std::array<uint64_t, 4>& hands) {
  double best = -1;
  std::array<uint64_t, 4> tryHands{};
  for (int attempt = 0; attempt < 12; ++attempt) {
    if (!Guess(v, rng, tryHands)) continue;
    double w = 1;
    for (int s = 0; s < 4; ++s)
      if (s != v.seat)
        w *= BidLikelihood(v, s, tryHands[static_cast<size_t>(s)] | v.played[static_cast<size_t>(s)]);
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

// When no guess can be solved exactly within its nodes (the first tricks, mostly), each guess is
// searched a few tricks deep instead, the tricks beyond guessed from the cards' shape.
bool Beats(int card, int winning, int trumps) {
  if (SuitOf(card) == SuitOf(winning)) return card > winning;
  return SuitOf(card) == trumps;
}

// North-South's tricks from a trick start to the end, at a glance: the top cards each side holds
// unbroken in a suit, as many as it can cash, fewer where the other side can ruff; in trumps
// also the length the other side cannot match. What neither side is sure of is shared evenly.
double StaticTricks(const Position& p) {
  const int f = std::popcount(p.hands[static_cast<size_t>(p.leader)]);
  if (f == 0) return 0;
  std::array<int, 2> sure{};
  std::array<std::array<int, 4>, 4> len{};  // by seat, by suit
  for (int s = 0; s < 4; ++s)
    for (int suit = 4; suit <= 7; ++suit)
      len[static_cast<size_t>(s)][static_cast<size_t>(suit - 4)] =
          std::popcount(p.hands[static_cast<size_t>(s)] & SuitMask(suit));
  for (int suit = 4; suit <= 7; ++suit) {
    const size_t si = static_cast<size_t>(suit - 4);
    uint64_t rest = (p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) & SuitMask(suit);
    if (!rest) continue;
    const int top = 63 - std::countl_zero(rest);
    const int side = (p.hands[0] | p.hands[2]) & Bit(top) ? 0 : 1;
    const uint64_t ours = p.hands[static_cast<size_t>(side)] | p.hands[static_cast<size_t>(side) + 2];
    int run = 0;
    while (rest && (ours & Bit(63 - std::countl_zero(rest)))) {
      ++run;
      rest &= ~Bit(63 - std::countl_zero(rest));
    }
    const int longest = std::max(len[static_cast<size_t>(side)][si], len[static_cast<size_t>(side) + 2][si]);
    const int theirLongest =
        std::max(len[static_cast<size_t>(1 - side)][si], len[static_cast<size_t>(3 - side)][si]);
    int winners = std::min(run, longest);
    if (suit == p.trumps) {
      winners = std::max(winners, longest - theirLongest);
    } else if (p.trumps >= 4) {
      // An opponent out of the suit with trumps left ruffs the rest.
      const size_t ti = static_cast<size_t>(p.trumps - 4);
      for (int o : {1 - side, 3 - side})
        if (len[static_cast<size_t>(o)][ti] > 0) winners = std::min(winners, len[static_cast<size_t>(o)][si]);
    }
    sure[static_cast<size_t>(side)] += winners;
    if (suit == p.trumps && theirLongest > longest) sure[static_cast<size_t>(1 - side)] += theirLongest - longest;
  }
  double ns = sure[0], ew = sure[1];
  if (ns + ew > f) {
    const double scale = f / (ns + ew);
    ns *= scale;
    ew *= scale;
  }
  return ns + 0.5 * (f - ns - ew);
}

class Estimator {
 public:
  explicit Estimator(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}
  // North-South's tricks from `p` to the end: `depth` more tricks played out, the rest guessed.
  double Search(const Position& p, int depth, double alpha, double beta) {
    if (p.played == 0 && (depth == 0 || p.hands[static_cast<size_t>(p.leader)] == 0)) return StaticTricks(p);
    int moves[13];
    const int n = Moves(p, moves);
    const bool max = IsNorthSouth(ToPlay(p));
    double best = max ? -1 : 99;
    for (int i = 0; i < n; ++i) {
      if (nodes_ >= limit_ || ((++nodes_ & 4095) == 0 && std::chrono::steady_clock::now() >= deadline_)) {
        if (nodes_ < limit_) clockStopped_ = true;
        out_ = true;
        return 0;
      }
      int nsWon = 0;
      const Position q = Play(p, moves[i], nsWon);
      const double v = nsWon + Search(q, p.played == 3 ? depth - 1 : depth, alpha, beta);
      if (out_) return 0;
      if (max ? v > best : v < best) best = v;
      if (max) alpha = std::max(alpha, v);
      else beta = std::min(beta, v);
      if (alpha >= beta) break;
    }
    return best;
  }
  bool Out() const { return out_; }
  bool ClockStopped() const { return clockStopped_; }
  uint64_t Nodes() const { return nodes_; }
  // A new limit on the nodes counted since the start.
  void Resume(uint64_t limit) {
    limit_ = limit;
    out_ = false;
  }

 private:
  // One card of each run of touching cards, likely cutoffs first: the highest card to lead, the
  // cheapest card that wins to follow (the lowest ones when partner is winning already).
  static int Moves(const Position& p, int* out) {
    const uint64_t legal = LegalCards(p);
    uint64_t live = p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3];
    for (int i = 0; i < p.played; ++i) live |= Bit(p.trick[static_cast<size_t>(i)]);
    int cards[13], n = 0;
    for (uint64_t r = legal; r; r &= r - 1) {
      const int c = std::countr_zero(r);
      const uint64_t above = live & SuitMask(SuitOf(c)) & ~((Bit(c) << 1) - 1);
      if (above && (legal & Bit(std::countr_zero(above)))) continue;  // the run's top stands for it
      cards[n++] = c;
    }
    if (p.played == 0) {
      for (int i = 0; i < n; ++i) out[i] = cards[n - 1 - i];
      return n;
    }
    int winning = 0;
    for (int i = 1; i < p.played; ++i)
      if (Beats(p.trick[static_cast<size_t>(i)], p.trick[static_cast<size_t>(winning)], p.trumps)) winning = i;
    const bool partnerWins = (p.leader + winning) % 2 == ToPlay(p) % 2;
    int k = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < n; ++i) {
        const bool wins = Beats(cards[i], p.trick[static_cast<size_t>(winning)], p.trumps);
        if ((pass == 0) == (wins != partnerWins)) out[k++] = cards[i];
      }
    return k;
  }

  uint64_t nodes_ = 0, limit_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool out_ = false, clockStopped_ = false;
};

// The score of a side that bid `bid` and is expected to take `made` tricks, a fraction between
// its two neighbours' scores.
double SmoothScore(int bid, double made) {
  const int lo = static_cast<int>(std::floor(made));
  const double t = made - lo;
  return (1 - t) * HandScore(bid, lo) + t * HandScore(bid, lo + 1);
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
  if (d.samples == 0 && std::chrono::steady_clock::now() < deadline) {
    // No guess solved: each guess searched a few tricks deep instead, deeper while its share of
    // the nodes lasts, every card scored at the deepest level all of them finished.
    std::mt19937_64 estimateRng(seed ^ 0x9E3779B97F4A7C15ull);
    const int guesses = samples;
    Estimator estimator(deadline);
    const uint64_t estimateNodes = budget.nodes / 4;
    std::vector<double> depthTricks(candidates.size()), lastTricks(candidates.size());
    for (int g = 0; g < guesses && !estimator.ClockStopped(); ++g) {
      std::array<uint64_t, 4> hands{};
      if (!WeightedGuess(v, estimateRng, hands)) break;
      Position p;
      p.hands = hands;
      p.trumps = v.trumps;
      p.leader = v.leader;
      for (int c : v.trick) p.trick[static_cast<size_t>(p.played++)] = c;
      const uint64_t spent = std::min(estimator.Nodes(), estimateNodes);
      const uint64_t share = (estimateNodes - spent) / static_cast<uint64_t>(guesses - g);
      const uint64_t start = estimator.Nodes();
      int finished = 0;
      for (int depth = 1; depth <= left; ++depth) {
        estimator.Resume(start + share);
        for (size_t k = 0; k < candidates.size() && !estimator.Out(); ++k) {
          int nsWon = 0;
          const Position q = Play(p, candidates[k], nsWon);
          depthTricks[k] = nsWon + estimator.Search(q, p.played == 3 ? depth - 1 : depth, -1, 99);
        }
        if (estimator.Out()) break;
        lastTricks = depthTricks;
        finished = depth;
      }
      if (finished == 0) continue;
      for (size_t k = 0; k < candidates.size(); ++k) {
        int nsWon = 0;
        const Position q = Play(p, candidates[k], nsWon);
        const bool settled = p.played == 3;
        const bool usWon = settled && (nsWon == 1) == weNS;
        const double ourNow = ourWon + (usWon ? 1 : 0);
        const double theirNow = theirWon + (settled && !usWon ? 1 : 0);
        const double futureNs = lastTricks[k] - nsWon;
        const int futureTricks = (std::popcount(q.hands[0] | q.hands[1] | q.hands[2] | q.hands[3]) + q.played) / 4;
        const double ours = ourNow + (weNS ? futureNs : futureTricks - futureNs);
        const double theirs = theirNow + futureTricks - (ours - ourNow);
        total[k] += SmoothScore(ourBid, ours) - SmoothScore(theirBid, theirs);
        tricks[k] += ours;
      }
      ++d.estimated;
    }
    d.estimateNodes = estimator.Nodes();
    if (estimator.ClockStopped()) d.clockStopped = true;
  }
  if (d.samples == 0 && d.estimated == 0) return d;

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

}  // namespace larkspur::expert
