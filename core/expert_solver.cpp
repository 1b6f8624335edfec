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

// Tricks the seat could cash at once, were it on lead, whatever the others do: its top trumps,
// then in each other suit its top cards for as long as every opponent still holding a trump
// must follow. `runs` gets them by suit.
int CashTricks(const std::array<uint64_t, 4>& hands, int seat, int trumps, std::array<int, 4>& runs) {
  const uint64_t all = hands[0] | hands[1] | hands[2] | hands[3];
  const uint64_t mine = hands[static_cast<size_t>(seat)];
  const uint64_t opp1 = hands[static_cast<size_t>((seat + 1) % 4)],
                 opp2 = hands[static_cast<size_t>((seat + 3) % 4)];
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
    runs[static_cast<size_t>(suit - 4)] = run;
    sure += run;
  }
  return sure;
}

// Tricks the leader's side can cash at once: the leader's own, or the partner's when the
// leader can reach the partner's winners in some suit.
int SureTricks(const std::array<uint64_t, 4>& hands, int leader, int trumps) {
  std::array<int, 4> runs{};
  const int own = CashTricks(hands, leader, trumps, runs);
  const int partner = (leader + 2) % 4;
  const int theirs = CashTricks(hands, partner, trumps, runs);
  if (theirs <= own) return own;
  for (int suit = 4; suit <= 7; ++suit)
    if (runs[static_cast<size_t>(suit - 4)] > 0 && (hands[static_cast<size_t>(leader)] & SuitMask(suit)))
      return theirs;
  return own;
}

// The tricks the top trumps in one hand must take, whoever leads: each beats whatever it meets.
// Returns them for the side holding the top trump; `nsSide` tells which side that is.
int TopTrumpTricks(const std::array<uint64_t, 4>& hands, int trumps, bool& nsSide) {
  const uint64_t m = SuitMask(trumps);
  uint64_t live = (hands[0] | hands[1] | hands[2] | hands[3]) & m;
  if (!live) return 0;
  const uint64_t top = uint64_t{1} << (63 - std::countl_zero(live));
  int seat = 0;
  while (!(hands[static_cast<size_t>(seat)] & top)) ++seat;
  nsSide = IsNorthSouth(seat);
  const uint64_t mine = hands[static_cast<size_t>(seat)];
  int run = 0;
  while (live && (mine & (uint64_t{1} << (63 - std::countl_zero(live))))) {
    ++run;
    live &= ~(uint64_t{1} << (63 - std::countl_zero(live)));
  }
  return run;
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

void Solver::ClearTable() {
  if (++stamp_ == 0) {
    std::fill(table_.begin(), table_.end(), Entry{});
    stamp_ = 1;
  }
}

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

// Two slots a key: a new entry takes the stale or the shallower of them, so that the entries
// worth most (many tricks to go) are the last to be pushed out.
Solver::Entry* Solver::Find(const Key& key) {
  const uint64_t h = Mix(key.low ^ Mix(key.high ^ Mix(key.lengths))) & tableMask_ & ~uint64_t{1};
  for (uint64_t i = h; i <= h + 1; ++i)
    if (table_[i].stamp == stamp_ && table_[i].key == key) return &table_[i];
  return nullptr;
}

Solver::Entry& Solver::Store(const Key& key, int left) {
  if (Entry* e = Find(key)) return *e;
  const uint64_t h = Mix(key.low ^ Mix(key.high ^ Mix(key.lengths))) & tableMask_ & ~uint64_t{1};
  Entry* pick = &table_[h];
  Entry& other = table_[h + 1];
  if (pick->stamp == stamp_ && (other.stamp != stamp_ || other.left <= pick->left)) pick = &other;
  *pick = Entry{key, 0, static_cast<int8_t>(left), 0xFF, static_cast<uint8_t>(left), stamp_};
  return *pick;
}

// Legal cards for the seat, one of each run of touching cards (no unplayed card between them
// in the suit, the trick's cards counted as unplayed), best guesses first; `first`, when one
// of them, goes ahead of all.
int Solver::Moves(int seat, int* out, int first) const {
  const uint64_t legal = LegalCards(p_);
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

namespace {

// A lead remembered by its suit and its place among the suit's cards still out, which is what
// positions sharing a table entry have alike.
uint8_t EncodeLead(int card, uint64_t live) {
  const uint64_t above = live & SuitMask(SuitOf(card)) & ~((uint64_t{1} << (card + 1)) - 1);
  return static_cast<uint8_t>(((SuitOf(card) - 4) << 4) | std::popcount(above));
}

int DecodeLead(uint8_t code, uint64_t live) {
  if (code == 0xFF) return 0;
  uint64_t inSuit = live & SuitMask((code >> 4) + 4);
  for (int k = code & 15; k > 0 && inSuit; --k) inSuit &= ~(uint64_t{1} << (63 - std::countl_zero(inSuit)));
  return inSuit ? 63 - std::countl_zero(inSuit) : 0;
}

}  // namespace

// Can North-South take `need` more tricks from here?
bool Solver::Reaches(int need) {
  if (need <= 0) return true;
  const uint64_t live = p_.hands[0] | p_.hands[1] | p_.hands[2] | p_.hands[3];
  const int left = (std::popcount(live) + p_.played) / 4;
  if (need > left) return false;
  if (OutOfBudget()) return false;

  Key key;
  int first = 0;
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
    bool nsTop = false;
    const int topTrumps = TopTrumpTricks(p_.hands, p_.trumps, nsTop);
    if (nsTop != IsNorthSouth(p_.leader)) {
      if (nsTop && topTrumps >= need) return true;
      if (!nsTop && left - topTrumps < need) return false;
    }
    key = KeyOf();
    if (const Entry* e = Find(key)) {
      if (e->lo >= need) return true;
      if (e->hi < need) return false;
      first = DecodeLead(e->best, live);
    }
  }

  const int seat = ToPlay(p_);
  const bool maximise = IsNorthSouth(seat);
  int moves[13];
  const int n = Moves(seat, moves, first);
  bool result = !maximise;
  int bestMove = 0;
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
      bestMove = c;
      break;
    }
  }
  if (p_.played == 0) {
    Entry& e = Store(key, left);
    if (result) e.lo = std::max<int8_t>(e.lo, static_cast<int8_t>(need));
    else e.hi = std::min<int8_t>(e.hi, static_cast<int8_t>(need - 1));
    if (bestMove) e.best = EncodeLead(bestMove, live);
  }
  return result;
}

int Solver::AtLeast(const Position& p, int need) {
  p_ = p;
  const bool r = Reaches(need);
  return exhausted_ ? -1 : r ? 1 : 0;
}

int Solver::Tricks(const Position& p) { return Tricks(p, -1); }

int Solver::Tricks(const Position& p, int guess) {
  p_ = p;
  int lo = 0, hi = (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
  // Step from the guess to its neighbour first: the answer is usually one of the two.
  for (int probe : {guess, guess + 1}) {
    if (guess < 0) break;
    if (probe <= lo || probe > hi) continue;
    const bool r = Reaches(probe);
    if (exhausted_) return -1;
    if (r) lo = probe;
    else {
      hi = probe - 1;
      break;
    }
  }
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
