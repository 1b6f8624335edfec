#include "core/expert_solver.h"

#include <algorithm>
#include <bit>

namespace larkspur::expert {

namespace {

inline uint64_t Bit(int card) { return uint64_t{1} << card; }
inline int Rank(int card) { return (card - 1) % 13; }

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

// Does card a beat card b, b being the card winning so far?
bool Beats(int a, int b, int trumps) {
  const int sa = SuitOf(a), sb = SuitOf(b);
  if (sa == sb) return a > b;
  return sa == trumps;
}

// Tricks the leader can cash at once whatever the others do: its top trumps, then in each
// other suit its top cards for as long as every opponent still holding a trump must follow.
int SureTricks(const std::array<uint64_t, 4>& hands, int leader, int trumps) {
  const uint64_t all = hands[0] | hands[1] | hands[2] | hands[3];
  const uint64_t mine = hands[static_cast<size_t>(leader)];
  const uint64_t opp1 = hands[static_cast<size_t>((leader + 1) % 4)],
                 opp2 = hands[static_cast<size_t>((leader + 3) % 4)];
  const uint64_t trumpMask = SuitMask(trumps);
  int sure = 0;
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
    sure += run;
  }
  return sure;
}

}  // namespace

uint64_t LegalCards(const Position& p) {
  const uint64_t hand = p.hands[static_cast<size_t>(ToPlay(p))];
  if (p.played == 0) return hand;
  const uint64_t follow = hand & SuitMask(SuitOf(p.trick[0]));
  return follow ? follow : hand;
}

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

Solver::Solver(int tableBits) : table_(size_t{1} << tableBits), tableMask_((uint64_t{1} << tableBits) - 1) {}

void Solver::ClearTable() { std::fill(table_.begin(), table_.end(), Entry{}); }

void Solver::SetLimits(const Limits& limits) {
  budgetEnd_ = limits.nodes == UINT64_MAX ? UINT64_MAX : nodes_ + limits.nodes;
  deadline_ = limits.deadline;
  exhausted_ = false;
}

bool Solver::OutOfBudget() {
  if (exhausted_) return true;
  if (nodes_ >= budgetEnd_ || ((nodes_ & 1023) == 0 && std::chrono::steady_clock::now() >= deadline_))
    exhausted_ = true;
  return exhausted_;
}

Solver::Key Solver::KeyOf() const {
  Key k;
  k.lengths = static_cast<uint32_t>((p_.trumps + 1) * 4 + p_.leader);
  int bits = 0;
  for (int suit = 4; suit <= 7; ++suit) {
    uint64_t live = (p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3]) & SuitMask(suit);
    k.lengths = (k.lengths << 4) | static_cast<uint32_t>(std::popcount(live));
    for (; live; live &= ~(uint64_t{1} << (63 - std::countl_zero(live)))) {
      const uint64_t top = uint64_t{1} << (63 - std::countl_zero(live));
      const uint64_t owner =
          (p_.hands[1] & top ? 1u : 0u) | (p_.hands[2] & top ? 2u : 0u) | (p_.hands[3] & top ? 3u : 0u);
      if (bits < 64) k.low |= owner << bits;
      else k.high |= owner << (bits - 64);
      bits += 2;
    }
  }
  return k;
}

Solver::Entry& Solver::Slot(const Key& key) {
  const uint64_t h = Mix(key.low ^ Mix(key.high ^ Mix(key.lengths)));
  return table_[h & tableMask_];
}

// Legal cards for the seat, one of each run of touching cards (no unplayed card between them
// in the suit, the trick's cards counted as unplayed), best guesses first.
int Solver::Moves(int seat, int* out) const {
  const uint64_t legal = LegalCards(p_);
  uint64_t live = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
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

  int n = 0;
  int score[13];
  for (uint64_t rest = legal; rest; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    const uint64_t below = live & SuitMask(SuitOf(c)) & (Bit(c) - 1);
    if (below && (legal & Bit(63 - std::countl_zero(below)))) continue;  // touches a lower card kept
    int s;
    const int r = Rank(c);
    if (p_.played == 0) {
      const uint64_t above = live & SuitMask(SuitOf(c)) & ~(Bit(c + 1) - 1);
      // Lead a sure winner, else a low card.
      s = above == 0 ? 100 + r : 40 - r;
    } else if (partnerWinning) {
      s = 40 - r - (SuitOf(c) == p_.trumps ? 20 : 0);
    } else if (Beats(c, winCard, p_.trumps)) {
      s = 100 - r;
    } else {
      s = 40 - r - (SuitOf(c) == p_.trumps ? 20 : 0);
    }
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

// Can North-South take `need` more tricks from here?
bool Solver::Reaches(int need) {
  if (need <= 0) return true;
  const int left = (std::popcount(p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3]) + p_.played) / 4;
  if (need > left) return false;
  if (OutOfBudget()) return false;

  Key key;
  if (p_.played == 0) {
    if (left == 1) {
      std::array<int, 4> cards{};
      for (int i = 0; i < 4; ++i)
        cards[static_cast<size_t>(i)] = std::countr_zero(p_.hands[static_cast<size_t>((p_.leader + i) % 4)]);
      ++nodes_;
      return IsNorthSouth(TrickWinner(cards, p_.leader, p_.trumps));
    }
    const int sure = SureTricks(p_.hands, p_.leader, p_.trumps);
    if (IsNorthSouth(p_.leader)) {
      if (sure >= need) return true;
    } else if (left - sure < need) {
      return false;
    }
    key = KeyOf();
    const Entry& e = Slot(key);
    if (e.key == key) {
      if (e.lo >= need) return true;
      if (e.hi < need) return false;
    }
  }

  const int seat = ToPlay(p_);
  const bool maximise = IsNorthSouth(seat);
  int moves[13];
  const int n = Moves(seat, moves);
  bool result = !maximise;
  for (int i = 0; i < n; ++i) {
    const int c = moves[i];
    ++nodes_;
    const Position saved = p_;
    int nsWon = 0;
    p_ = Play(p_, c, nsWon);
    const bool r = Reaches(need - nsWon);
    p_ = saved;
    if (exhausted_) return false;
    if (r == maximise) {
      result = r;
      break;
    }
  }
  if (p_.played == 0) {
    // The slot may have been taken by another position meanwhile.
    Entry& e = Slot(key);
    if (!(e.key == key)) e = Entry{key, 0, static_cast<int8_t>(left)};
    if (result) e.lo = std::max<int8_t>(e.lo, static_cast<int8_t>(need));
    else e.hi = std::min<int8_t>(e.hi, static_cast<int8_t>(need - 1));
  }
  return result;
}

int Solver::AtLeast(const Position& p, int need) {
  p_ = p;
  const bool r = Reaches(need);
  return exhausted_ ? -1 : r ? 1 : 0;
}

int Solver::Tricks(const Position& p) {
  p_ = p;
  int lo = 0, hi = (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const bool r = Reaches(mid);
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
