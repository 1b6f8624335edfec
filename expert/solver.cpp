#include "expert/solver.h"

#include <algorithm>
#include <bit>

// The search runs in two builds, one with the processor's popcount instruction, chosen once when
// the program loads; everything it calls is inlined into each so that the counts come out the
// same instruction throughout. A build for other processors keeps the portable one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define LARKSPUR_SEARCH __attribute__((target_clones("popcnt", "default")))
#else
#define LARKSPUR_SEARCH
#endif
#define LARKSPUR_INLINE [[gnu::always_inline]] inline

namespace larkspur::expert {

namespace {

inline uint64_t Bit(int card) { return uint64_t{1} << card; }
inline int Rank(int card) { return (card - 1) % 13; }

LARKSPUR_INLINE uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

// Does card a beat card b, b being the card winning so far?
LARKSPUR_INLINE bool Beats(int a, int b, int trumps) {
  const int sa = SuitOf(a), sb = SuitOf(b);
  if (sa == sb) return a > b;
  return sa == trumps;
}

// The top `n` cards of `live`.
LARKSPUR_INLINE uint64_t TopCards(uint64_t live, int n) {
  uint64_t out = 0;
  for (; n > 0 && live; --n) {
    const uint64_t top = uint64_t{1} << (63 - std::countl_zero(live));
    out |= top;
    live &= ~top;
  }
  return out;
}

// Tricks the seat could cash at once, were it on lead, whatever the others do: its top trumps,
// then in each other suit its top cards for as long as every opponent still holding a trump
// must follow. `runs` gets them by suit, `used` the cards they take with.
LARKSPUR_INLINE int CashTricks(const std::array<uint64_t, 4>& hands, int seat, int trumps, std::array<int, 4>& runs,
                               uint64_t& used) {
  const uint64_t all = hands[0] | hands[1] | hands[2] | hands[3];
  const uint64_t mine = hands[static_cast<size_t>(seat)];
  const uint64_t opp1 = hands[static_cast<size_t>((seat + 1) % 4)],
                 opp2 = hands[static_cast<size_t>((seat + 3) % 4)];
  const uint64_t trumpMask = SuitMask(trumps);
  int sure = 0;
  used = 0;
  for (int suit = 4; suit <= 7; ++suit) {
    const uint64_t m = SuitMask(suit);
    uint64_t live = all & m;
    int run = 0;
    while (live) {
      const uint64_t top = uint64_t{1} << (63 - std::countl_zero(live));
      if (!(mine & top)) break;
      ++run;
      live &= ~top;
    }
    if (suit != trumps) {
      if (opp1 & trumpMask) run = std::min(run, std::popcount(opp1 & m));
      if (opp2 & trumpMask) run = std::min(run, std::popcount(opp2 & m));
    }
    runs[static_cast<size_t>(suit - 4)] = run;
    used |= TopCards(all & m, run);
    sure += run;
  }
  return sure;
}

// Tricks the leader's side can cash at once: the leader's own, or the partner's when the
// leader can reach the partner's winners in some suit.
LARKSPUR_INLINE int SureTricks(const std::array<uint64_t, 4>& hands, int leader, int trumps, uint64_t& used) {
  std::array<int, 4> runs{};
  const int own = CashTricks(hands, leader, trumps, runs, used);
  const int partner = (leader + 2) % 4;
  uint64_t theirUse = 0;
  const int theirs = CashTricks(hands, partner, trumps, runs, theirUse);
  if (theirs <= own) return own;
  for (int suit = 4; suit <= 7; ++suit)
    if (runs[static_cast<size_t>(suit - 4)] > 0 && (hands[static_cast<size_t>(leader)] & SuitMask(suit))) {
      used = theirUse;
      return theirs;
    }
  return own;
}

// The tricks the top trumps in one hand must take, whoever leads: each beats whatever it meets.
// Returns them for the side holding the top trump; `nsSide` tells which side that is.
LARKSPUR_INLINE int TopTrumpTricks(const std::array<uint64_t, 4>& hands, int trumps, bool& nsSide, uint64_t& used) {
  const uint64_t m = SuitMask(trumps);
  uint64_t live = (hands[0] | hands[1] | hands[2] | hands[3]) & m;
  used = 0;
  if (!live) return 0;
  const uint64_t top = uint64_t{1} << (63 - std::countl_zero(live));
  int seat = 0;
  while (!(hands[static_cast<size_t>(seat)] & top)) ++seat;
  nsSide = IsNorthSouth(seat);
  const uint64_t mine = hands[static_cast<size_t>(seat)];
  int run = 0;
  while (live && (mine & (uint64_t{1} << (63 - std::countl_zero(live))))) {
    ++run;
    used |= uint64_t{1} << (63 - std::countl_zero(live));
    live &= ~(uint64_t{1} << (63 - std::countl_zero(live)));
  }
  return run;
}

// The trick's winner, by its place in the trick; `byRank` gets the winning card when it beat a
// card of its own suit, the one case where the ranks below it could have changed the winner.
LARKSPUR_INLINE int WinnerIndex(const std::array<int, 4>& cards, int trumps, uint64_t& byRank) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (Beats(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(best)], trumps)) best = i;
  byRank = 0;
  const int w = cards[static_cast<size_t>(best)];
  for (int i = 0; i < 4; ++i)
    if (i != best && SuitOf(cards[static_cast<size_t>(i)]) == SuitOf(w)) byRank = Bit(w);
  return best;
}

}  // namespace

namespace {

LARKSPUR_INLINE uint64_t Legal(const Position& p) {
  const uint64_t hand = p.hands[static_cast<size_t>(ToPlay(p))];
  if (p.played == 0) return hand;
  const uint64_t follow = hand & SuitMask(SuitOf(p.trick[0]));
  return follow ? follow : hand;
}

}  // namespace

uint64_t LegalCards(const Position& p) { return Legal(p); }

int TrickWinner(const std::array<int, 4>& cards, int leader, int trumps) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (Beats(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(best)], trumps)) best = i;
  return (leader + best) % 4;
}

Position Play(const Position& p, int card, int& nsWon) {
  Position q = p;
  q.hands[static_cast<size_t>(ToPlay(p))] &= ~Bit(card);
  q.trick[static_cast<size_t>(q.played++)] = card;
  if (q.played == 4) {
    q.leader = TrickWinner(q.trick, q.leader, q.trumps);
    if (IsNorthSouth(q.leader)) ++nsWon;
    q.played = 0;
    q.trick = {};
  }
  return q;
}

Solver::Solver(int tableBits)
    : table_((size_t{1} << tableBits) * kWays), tableMask_((uint64_t{1} << tableBits) - 1) {}

void Solver::ClearTable() {
  if (++stamp_ == 0) {
    std::fill(table_.begin(), table_.end(), Entry{});
    stamp_ = 1;
  }
}

void Solver::SetLimits(const Limits& limits) {
  budgetEnd_ = limits.nodes == UINT64_MAX ? UINT64_MAX : nodes_ + limits.nodes;
  exhausted_ = false;
}

bool Solver::OutOfBudget() {
  if (exhausted_) return true;
  if (nodes_ >= budgetEnd_) exhausted_ = true;
  return exhausted_;
}

namespace {

// The bits of `x` where `mask` has them, packed to the bottom: seven bits at a time by table.
constexpr auto kSqueeze = [] {
  std::array<std::array<uint8_t, 128>, 128> t{};
  for (unsigned m = 0; m < 128; ++m)
    for (unsigned x = 0; x < 128; ++x) {
      unsigned out = 0, at = 0;
      for (unsigned b = 0; b < 7; ++b)
        if (m & (1u << b)) out |= ((x >> b) & 1u) << at++;
      t[m][x] = static_cast<uint8_t>(out);
    }
  return t;
}();

LARKSPUR_INLINE uint32_t Squeeze(uint32_t x, uint32_t mask) {
  const uint32_t low = mask & 0x7F;
  return kSqueeze[low][x & 0x7F] | static_cast<uint32_t>(kSqueeze[mask >> 7][(x >> 7) & 0x7F])
                                       << std::popcount(low);
}

// Bit i of `x` to bit 2i.
LARKSPUR_INLINE uint32_t Spread(uint32_t x) {
  x = (x | x << 8) & 0x00FF00FF;
  x = (x | x << 4) & 0x0F0F0F0F;
  x = (x | x << 2) & 0x33333333;
  return (x | x << 1) & 0x55555555;
}

}  // namespace

// The owners go from the suit's lowest card still out up, so the top `k` of a suit of `n`
// cards are the 2k bits from 2(n - k): positions of one shape have the same `n`.
LARKSPUR_INLINE Solver::Shape Solver::ShapeOf() const {
  Shape s;
  s.context = static_cast<uint32_t>((p_.trumps + 1) * 4 + p_.leader);
  for (int suit = 0; suit < 4; ++suit) {
    const int shift = suit * 13 + 1;
    std::array<uint32_t, 4> m{};
    for (size_t h = 0; h < 4; ++h) {
      m[h] = static_cast<uint32_t>(p_.hands[h] >> shift) & 0x1FFF;
      s.lengths |= static_cast<uint64_t>(std::popcount(m[h])) << (suit * 16 + static_cast<int>(h) * 4);
    }
    const uint32_t live = m[0] | m[1] | m[2] | m[3];
    s.owners[static_cast<size_t>(suit)] = Spread(Squeeze(m[1] | m[3], live)) | Spread(Squeeze(m[2] | m[3], live))
                                                                                   << 1;
  }
  return s;
}

// Cards still out in each suit, by the lengths.
LARKSPUR_INLINE int SuitCount(uint64_t lengths, int suit) {
  const uint64_t l = lengths >> (16 * suit);
  return static_cast<int>((l & 15) + ((l >> 4) & 15) + ((l >> 8) & 15) + ((l >> 12) & 15));
}

// The owner bits of the top `k` cards of a suit of `n`.
LARKSPUR_INLINE uint32_t TopMask(int n, int k) { return ((uint32_t{1} << (2 * k)) - 1) << (2 * (n - k)); }

namespace {

// Every entry holds the top card of each suit where it lies, so that the bucket can tell those
// apart: positions of one shape are many.
LARKSPUR_INLINE uint64_t BucketOf(const Solver::Shape& s) {
  uint32_t tops = s.context;
  for (int suit = 0; suit < 4; ++suit) {
    const int n = SuitCount(s.lengths, suit);
    tops = (tops << 2) | (n ? (s.owners[static_cast<size_t>(suit)] >> (2 * (n - 1))) & 3 : 0);
  }
  return Mix(s.lengths ^ Mix(tops + 1));
}

LARKSPUR_INLINE bool SameTop(const std::array<uint32_t, 4>& a, const std::array<uint32_t, 4>& b, uint64_t lengths,
                             uint16_t depths) {
  for (int suit = 0; suit < 4; ++suit) {
    const uint32_t mask = TopMask(SuitCount(lengths, suit), (depths >> (4 * suit)) & 15);
    if ((a[static_cast<size_t>(suit)] ^ b[static_cast<size_t>(suit)]) & mask) return false;
  }
  return true;
}

// A lead remembered by its suit and its place among the suit's cards still out, which is what
// positions sharing a table entry have alike.
LARKSPUR_INLINE uint8_t EncodeLead(int card, uint64_t live) {
  const uint64_t above = live & SuitMask(SuitOf(card)) & ~((uint64_t{1} << (card + 1)) - 1);
  return static_cast<uint8_t>(((SuitOf(card) - 4) << 4) | std::popcount(above));
}

LARKSPUR_INLINE int DecodeLead(uint8_t code, uint64_t live) {
  if (code == 0xFF) return 0;
  uint64_t inSuit = live & SuitMask((code >> 4) + 4);
  for (int k = code & 15; k > 0 && inSuit; --k) inSuit &= ~(uint64_t{1} << (63 - std::countl_zero(inSuit)));
  return inSuit ? 63 - std::countl_zero(inSuit) : 0;
}

// The cards an entry's proof rested on, in a position it matches: the top cards of each suit.
LARKSPUR_INLINE uint64_t TopOfEach(uint64_t live, uint16_t depths) {
  uint64_t out = 0;
  for (int suit = 4; suit <= 7; ++suit) out |= TopCards(live & SuitMask(suit), (depths >> (4 * (suit - 4))) & 15);
  return out;
}

}  // namespace

LARKSPUR_INLINE const Solver::Entry* Solver::Probe(const Shape& s, int need, int& first) const {
  const Entry* bucket = &table_[(BucketOf(s) & tableMask_) * kWays];
  const uint64_t live = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
  for (int i = 0; i < kWays; ++i) {
    const Entry& e = bucket[i];
    if (e.stamp != stamp_ || e.lengths != s.lengths || e.context != s.context ||
        !SameTop(e.owners, s.owners, s.lengths, e.depths))
      continue;
    if (e.upper ? e.bound < need : e.bound >= need) return &e;
    if (!first && e.best != 0xFF) first = DecodeLead(e.best, live);
  }
  return nullptr;
}

// A new entry takes a stale slot, else the one with the fewest tricks to go (the cheapest to
// find again), the most particular among those (the least likely to match).
LARKSPUR_INLINE void Solver::Store(const Shape& s, uint64_t relevant, bool upper, int bound, int best) {
  const uint64_t live = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
  uint16_t depths = 0;
  for (int suit = 4; suit <= 7; ++suit) {
    const uint64_t m = SuitMask(suit);
    if (!(live & m)) continue;
    const uint64_t lowest =
        relevant & m ? relevant & m & (~(relevant & m) + 1) : uint64_t{1} << (63 - std::countl_zero(live & m));
    depths |= static_cast<uint16_t>(std::popcount(live & m & ~(lowest - 1)) << (4 * (suit - 4)));
  }
  Entry* bucket = &table_[(BucketOf(s) & tableMask_) * kWays];
  Entry* pick = &bucket[0];
  int worst = INT32_MAX;
  for (int i = 0; i < kWays; ++i) {
    Entry& e = bucket[i];
    if (e.stamp != stamp_) {
      pick = &e;
      break;
    }
    int t = 0;
    for (int k = 0; k < 4; ++k) t += 16 - ((e.depths >> (4 * k)) & 15);
    t += 64 * e.left;
    if (t < worst) {
      worst = t;
      pick = &e;
    }
  }
  Entry& e = *pick;
  e.lengths = s.lengths;
  e.context = static_cast<uint8_t>(s.context);
  e.depths = depths;
  for (int suit = 0; suit < 4; ++suit) {
    const int k = (depths >> (4 * suit)) & 15;
    e.owners[static_cast<size_t>(suit)] =
        s.owners[static_cast<size_t>(suit)] & TopMask(SuitCount(s.lengths, suit), k);
  }
  e.stamp = stamp_;
  e.left = static_cast<uint8_t>(std::popcount(live));
  e.bound = static_cast<int8_t>(bound);
  e.upper = upper ? 1 : 0;
  e.best = best ? EncodeLead(best, live) : 0xFF;
}

// Legal cards for the seat, one of each run of touching cards (no unplayed card between them
// in the suit, the trick's cards counted as unplayed), best guesses first; `first`, when one
// of them, goes ahead of all.
LARKSPUR_INLINE int Solver::Moves(int seat, int* out, int first) const {
  const uint64_t legal = Legal(p_);
  const uint64_t inHands = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
  uint64_t live = inHands;
  for (int i = 0; i < p_.played; ++i) live |= Bit(p_.trick[static_cast<size_t>(i)]);

  int winCard = 0, winSeat = -1;
  for (int i = 0; i < p_.played; ++i) {
    const int c = p_.trick[static_cast<size_t>(i)];
    if (winCard == 0 || Beats(c, winCard, p_.trumps)) {
      winCard = c;
      winSeat = (p_.leader + i) % 4;
    }
  }
  const bool partnerWinning = winSeat >= 0 && IsNorthSouth(winSeat) == IsNorthSouth(seat);
  const uint64_t trumpMask = SuitMask(p_.trumps);
  const uint64_t partner = p_.hands[static_cast<size_t>((seat + 2) % 4)];
  const uint64_t lho = p_.hands[static_cast<size_t>((seat + 1) % 4)],
                 rho = p_.hands[static_cast<size_t>((seat + 3) % 4)];

  int n = 0;
  int score[13];
  for (uint64_t rest = legal; rest; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    const int suit = SuitOf(c);
    const uint64_t m = SuitMask(suit);
    const uint64_t below = live & m & (Bit(c) - 1);
    if (below && (legal & Bit(63 - std::countl_zero(below)))) continue;  // touches a lower card kept
    int s;
    const int r = Rank(c);
    if (p_.played == 0) {
      const uint64_t inSuit = inHands & m;
      const uint64_t top = Bit(63 - std::countl_zero(inSuit));
      const bool oppRuffs =
          suit != p_.trumps && (((lho & m) == 0 && (lho & trumpMask)) || ((rho & m) == 0 && (rho & trumpMask)));
      const bool partnerRuffs = suit != p_.trumps && (partner & m) == 0 && (partner & trumpMask) && !oppRuffs;
      if (oppRuffs) s = 10 - r;  // gives them a ruff, or a discard at best
      else if ((inSuit & ~p_.hands[static_cast<size_t>(seat)] & ~(Bit(c + 1) - 1)) == 0) s = 100 + r;  // a winner
      else if (partner & top) s = 80 - r;  // low to the partner's winner
      else if (partnerRuffs) s = 70 - r;
      else if (suit == p_.trumps) s = 30 - r;
      else s = 40 - r;
    } else if (partnerWinning) {
      s = 40 - r - (suit == p_.trumps ? 20 : 0);
    } else if (p_.played == 1 && suit == SuitOf(winCard) &&
               (inHands & m & ~p_.hands[static_cast<size_t>(seat)] & ~(Bit(c + 1) - 1)) != 0) {
      s = 40 - r;  // second hand low, unless the card wins the trick for sure
    } else if (Beats(c, winCard, p_.trumps)) {
      s = 100 - r;
    } else {
      s = 40 - r - (suit == p_.trumps ? 20 : 0);
    }
    if (c == first) s = 1000;
    int k = n++;
    while (k > 0 && score[k - 1] < s) {
      score[k] = score[k - 1];
      out[k] = out[k - 1];
      --k;
    }
    score[k] = s;
    out[k] = c;
  }
  return n;
}

// Can North-South take `need` more tricks from here? `relevant` gets the cards whose places
// the answer rested on: every position alike in the suits' lengths and in who holds each card
// from the lowest of these up has the same answer.
LARKSPUR_SEARCH bool Solver::Reaches(int need, uint64_t& relevant) {
  relevant = 0;
  if (need <= 0) return true;
  const uint64_t live = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
  const int left = (std::popcount(live) + p_.played) / 4;
  if (need > left) return false;
  if (OutOfBudget()) return false;

  Shape shape;
  int first = 0;
  if (p_.played == 0) {
    if (left == 1) {
      std::array<int, 4> cards{};
      for (int i = 0; i < 4; ++i)
        cards[static_cast<size_t>(i)] = std::countr_zero(p_.hands[static_cast<size_t>((p_.leader + i) % 4)]);
      ++nodes_;
      return IsNorthSouth((p_.leader + WinnerIndex(cards, p_.trumps, relevant)) % 4);
    }
    uint64_t used = 0;
    const int sure = SureTricks(p_.hands, p_.leader, p_.trumps, used);
    if (IsNorthSouth(p_.leader) ? sure >= need : left - sure < need) {
      relevant = used;
      return IsNorthSouth(p_.leader);
    }
    bool nsTop = false;
    const int topTrumps = TopTrumpTricks(p_.hands, p_.trumps, nsTop, used);
    if (nsTop != IsNorthSouth(p_.leader) && (nsTop ? topTrumps >= need : left - topTrumps < need)) {
      relevant = used;
      return nsTop;
    }
    shape = ShapeOf();
    if (const Entry* e = Probe(shape, need, first)) {
      relevant = TopOfEach(live, e->depths);
      return !e->upper;
    }
  }

  const int seat = ToPlay(p_);
  const bool maximise = IsNorthSouth(seat);
  int moves[13];
  const int n = Moves(seat, moves, first);
  bool result = !maximise;
  int bestMove = 0;
  uint64_t rel = 0;
  for (int i = 0; i < n; ++i) {
    const int c = moves[i];
    ++nodes_;
    uint64_t& hand = p_.hands[static_cast<size_t>(seat)];
    hand &= ~Bit(c);
    p_.trick[static_cast<size_t>(p_.played++)] = c;
    int nsWon = 0;
    uint64_t byRank = 0;
    const int leader = p_.leader;
    const std::array<int, 4> trick = p_.trick;
    if (p_.played == 4) {
      p_.leader = (leader + WinnerIndex(trick, p_.trumps, byRank)) % 4;
      nsWon = IsNorthSouth(p_.leader) ? 1 : 0;
      p_.played = 0;
    }
    uint64_t childRel = 0;
    const bool r = Reaches(need - nsWon, childRel);
    p_.leader = leader;
    p_.trick = trick;
    p_.played = (p_.played == 0 ? 4 : p_.played) - 1;
    hand |= Bit(c);
    if (exhausted_) return false;
    if (r == maximise) {
      result = r;
      bestMove = c;
      rel = childRel | byRank;
      break;
    }
    rel |= childRel | byRank;
  }
  if (result != maximise) {
    // Every card was tried. A run of the seat's touching cards was tried once, so the proof
    // covers the whole run only if the run lies wholly inside the cards that matter.
    const uint64_t mine = p_.hands[static_cast<size_t>(seat)];
    uint64_t all = live;
    for (int i = 0; i < p_.played; ++i) all |= Bit(p_.trick[static_cast<size_t>(i)]);
    for (int suit = 4; suit <= 7; ++suit) {
      const uint64_t m = SuitMask(suit);
      if (!(rel & m)) continue;
      int low = std::countr_zero(rel & m);
      while (mine & Bit(low)) {
        const uint64_t below = all & m & (Bit(low) - 1);
        if (!below || !(mine & Bit(63 - std::countl_zero(below)))) break;
        low = 63 - std::countl_zero(below);
      }
      rel |= Bit(low);
    }
  }
  if (p_.played == 0) Store(shape, rel, !result, result ? need : need - 1, bestMove);
  relevant = rel;
  return result;
}

int Solver::AtLeast(const Position& p, int need) {
  p_ = p;
  uint64_t rel = 0;
  const bool r = Reaches(need, rel);
  return exhausted_ ? -1 : r ? 1 : 0;
}

int Solver::Tricks(const Position& p) { return Tricks(p, -1); }

int Solver::Tricks(const Position& p, int guess) {
  p_ = p;
  uint64_t rel = 0;
  int lo = 0, hi = (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
  // Step from the guess to its neighbour first: the answer is usually one of the two.
  for (int probe : {guess, guess + 1}) {
    if (guess < 0) break;
    if (probe <= lo || probe > hi) continue;
    const bool r = Reaches(probe, rel);
    if (exhausted_) return -1;
    if (r) lo = probe;
    else {
      hi = probe - 1;
      break;
    }
  }
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const bool r = Reaches(mid, rel);
    if (exhausted_) return -1;
    if (r) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

namespace {

int BruteForce(const Position& p) {
  const uint64_t legal = LegalCards(p);
  if (legal == 0) return 0;
  const bool maximise = IsNorthSouth(ToPlay(p));
  int best = maximise ? -1 : 99;
  for (uint64_t rest = legal; rest; rest &= rest - 1) {
    int nsWon = 0;
    const Position q = Play(p, std::countr_zero(rest), nsWon);
    const int v = nsWon + BruteForce(q);
    best = maximise ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

}  // namespace

int BruteForceTricks(const Position& p) { return BruteForce(p); }

}  // namespace larkspur::expert
