#include "core/hand_review.h"

#include <algorithm>
#include <bit>

#include "expert/dd_solver.h"

namespace larkspur {

namespace {

using expert::Position;

// Where a hand stands before one of its cards: the position, and the tricks each side has won.
struct Step {
  Position p;
  std::array<int, 2> won{};  // settled tricks: North-South, West-East
};

// Plays `play` from `s`; false when the record does not fit the position (not the seat to play,
// or a card it does not hold or may not play), and a review built on it would mislead.
bool Advance(Step& s, const LoggedPlay& play) {
  if (play.seat != expert::ToPlay(s.p) || play.card < 1 || play.card > 52 ||
      !((expert::LegalCards(s.p) >> play.card) & 1))
    return false;
  int nsWon = 0;
  const bool settles = s.p.played == 3;
  s.p = expert::Play(s.p, play.card, nsWon);
  if (settles) ++s.won[nsWon ? 0 : 1];
  return true;
}

// Our own search on a long position in slices of nodes, the table kept between them (so a
// slice goes on where the last stopped): a stop asked is honoured after a slice instead of
// after the whole count.
bool SlicedCardTricks(const Position& p, std::array<int8_t, 53>& ns, const std::atomic<bool>& stop) {
  thread_local expert::Solver solver;
  solver.ClearTable();
  ns.fill(-1);
  int guess = -1;
  for (uint64_t r = expert::LegalCards(p); r; r &= r - 1) {
    const int c = std::countr_zero(r);
    int nsWon = 0;
    const Position q = expert::Play(p, c, nsWon);
    int t = -1;
    // Each slice twice the last: a table too small to carry one slice's work to the next
    // cannot keep the count from ending.
    for (uint64_t slice = std::max<uint64_t>(reviewSliceNodes, 1); t < 0;
         slice = std::min(slice * 2, UINT64_MAX / 4)) {
      if (stop) return false;
      solver.SetLimits({slice});
      t = solver.Tricks(q, guess);
    }
    ns[static_cast<size_t>(c)] = static_cast<int8_t>(nsWon + t);
    guess = t;
  }
  return true;
}

int TricksToGo(const Position& p) {
  return (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
}

// The card's figures in the whole hand, and North-South's best from here; false when `s` is not
// a position with `card` to play, or a stop was asked.
bool Solve(const Step& s, int card, CardAnalysis& out, int& nsBest, const std::atomic<bool>* stop) {
  std::array<int8_t, 53> ns{};
  const bool sliced = stop && TricksToGo(s.p) > expert::kOwnSolverTricks && !expert::UsesOutsideSolver(s.p);
  if (sliced ? !SlicedCardTricks(s.p, ns, *stop) : !expert::CardTricks(s.p, ns)) return false;
  if (card < 1 || card > 52 || ns[static_cast<size_t>(card)] < 0) return false;
  const bool nsSide = expert::IsNorthSouth(expert::ToPlay(s.p));
  const int left = 13 - s.won[0] - s.won[1];  // the trick in progress counted
  int best = -1, worst = 99;
  for (int8_t v : ns)
    if (v >= 0) {
      best = std::max<int>(best, v);
      worst = std::min<int>(worst, v);
    }
  nsBest = nsSide ? best : worst;
  auto forSide = [&](int nsRest) { return nsSide ? s.won[0] + nsRest : s.won[1] + left - nsRest; };
  out.before = static_cast<int8_t>(forSide(nsBest));
  out.after = static_cast<int8_t>(forSide(ns[static_cast<size_t>(card)]));
  return true;
}

}  // namespace

Position DealtPosition(const LoggedHand& hand) {
  Position p;
  for (int c = 1; c <= 52; ++c) {
    const int seat = hand.deal.seats[static_cast<size_t>(c)];
    if (seat >= 0 && seat < 4) p.hands[static_cast<size_t>(seat)] |= uint64_t{1} << c;
  }
  p.trumps = hand.trumps;
  p.leader = hand.FirstLeader();
  return p;
}

namespace {

// AnalyseHand, `stop` also asked within a card where a count takes long.
HandAnalysis Analyse(const LoggedHand& hand, const std::function<bool(const HandAnalysis&)>& keepGoing,
                     const std::atomic<bool>* stop) {
  const expert::ReviewLane lane;  // the game's own solving undisturbed
  HandAnalysis a;
  Step s{DealtPosition(hand), {}};
  for (const uint64_t h : s.p.hands)
    if (std::popcount(h) != 13) return a;
  if (hand.plays.empty()) {
    a.parNorthSouth = static_cast<int8_t>(expert::DoubleDummyTricks(s.p));
    return a;
  }
  const size_t n = std::min<size_t>(hand.plays.size(), a.cards.size());
  for (size_t i = 0; i < n; ++i) {
    const LoggedPlay play = hand.plays[i];
    CardAnalysis& c = a.cards[i];
    int nsBest = 0;
    if (!Solve(s, play.card, c, nsBest, stop) || !Advance(s, play)) {
      c = {};
      break;
    }
    if (i == 0) a.parNorthSouth = static_cast<int8_t>(nsBest);
    a.cardsDone = static_cast<int>(i + 1);
    if (keepGoing && !keepGoing(a)) break;
  }
  return a;
}

}  // namespace

HandAnalysis AnalyseHand(const LoggedHand& hand, const std::function<bool(const HandAnalysis&)>& keepGoing) {
  return Analyse(hand, keepGoing, nullptr);
}

CardAnalysis AnalyseCard(const LoggedHand& hand, size_t index) {
  const expert::ReviewLane lane;
  CardAnalysis c;
  if (index >= hand.plays.size() || index >= 52) return c;
  Step s{DealtPosition(hand), {}};
  for (size_t i = 0; i < index; ++i)
    if (!Advance(s, hand.plays[i])) return c;
  int nsBest = 0;
  if (!Solve(s, hand.plays[index].card, c, nsBest, nullptr)) return {};
  return c;
}

BackgroundAnalysis::~BackgroundAnalysis() { Stop(); }

void BackgroundAnalysis::Start(const LoggedHand& hand, std::function<void()> onProgress) {
  Stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = {};
  }
  running_ = true;
  thread_ = std::thread([this, hand, onProgress = std::move(onProgress)] {
    const HandAnalysis last = Analyse(
        hand,
        [&](const HandAnalysis& a) {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            result_ = a;
          }
          if (onProgress) onProgress();
          return !stop_;
        },
        &stop_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      result_ = last;
    }
    running_ = false;
    if (onProgress) onProgress();
  });
}

void BackgroundAnalysis::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  running_ = false;
}

HandAnalysis BackgroundAnalysis::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

}  // namespace larkspur
