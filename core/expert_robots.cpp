#include "core/expert_robots.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/timings.h"
#include "core/play_card.h"
#include "core/robots.h"
#include "expert/bidding.h"
#include "expert/solver.h"

namespace larkspur {

namespace {

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// What the seat knows now: its cards, every card played and by whom, the bids and tricks.
expert::SeatView ViewOf(int16_t seat) {
  const TrickRecord& r = game.Trick;
  expert::SeatView v;
  v.seat = seat;
  v.hand = HeldCards(seat);
  v.trumps = game.Trumps;
  for (int s = 0; s < 4; ++s) {
    v.bids[static_cast<size_t>(s)] = game.Bids[static_cast<size_t>(s)];
    v.tricksWon[static_cast<size_t>(s)] = game.TricksWon[static_cast<size_t>(s)];
    // South's bids, a person's or the robot's in self-play, are read as the partnership's level.
    v.expertBidder[static_cast<size_t>(s)] = HandLevel(static_cast<int16_t>(s)) == RobotLevel::Expert;
  }
  v.dealer = game.Dealer;
  v.totals = {game.OurPoints, game.TheirPoints};
  const size_t count = static_cast<size_t>(r.Count), inTrick = count % 4;
  int leadSuit = 0;
  for (size_t i = 0; i < count; ++i) {
    const PlayRec& p = r.Plays[i];
    const int suit = game.Cards[static_cast<size_t>(p.Card)].Suit;
    if (i % 4 == 0) leadSuit = suit;
    v.played[static_cast<size_t>(p.Seat)] |= uint64_t{1} << p.Card;
    if (suit != leadSuit) v.voids[static_cast<size_t>(p.Seat)] |= static_cast<uint8_t>(1u << (leadSuit - 4));
  }
  // A view worked out ahead may come while the seat's own last card is still being shown.
  v.hand &= ~v.played[static_cast<size_t>(seat)];
  v.leader = inTrick == 0 ? seat : r.Plays[count - inTrick].Seat;
  for (size_t i = count - inTrick; i < count; ++i) v.trick.push_back(r.Plays[i].Card);
  return v;
}

// The same for every run, and alike for two deals the seat cannot tell apart.
uint64_t DecisionSeed(const expert::SeatView& v) {
  uint64_t h = Mix(handRecord.levels.seed ^ static_cast<uint64_t>(v.seat));
  h = Mix(h ^ v.hand);
  for (uint64_t p : v.played) h = Mix(h ^ p);
  return h;
}

int16_t RulesOfThumbCard(int16_t seat, int16_t position) {
  switch (position) {
    case 1: return ChooseFirstCard(seat);
    case 2: return ChooseSecondCard(seat);
    case 3: return ChooseThirdCard(seat);
    default: return ChooseFourthCard(seat);
  }
}

// The one thread the expert thinks on, started at its first use. One job at a time; the game
// never runs the expert's reasoning on its own thread while this one does.
class Thinker {
 public:
  struct Job {
    expert::SeatView view;
    uint64_t seed = 0;
    expert::Budget budget;
  };

  ~Thinker() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  bool Busy() {
    std::lock_guard lock(mutex_);
    return job_.has_value() && !done_;
  }

  void Start(Job job) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    job_ = std::move(job);
    done_ = false;
    wake_.notify_all();
  }

  // Waits, handling the window's events, until no job is running (or, given `going`, until it
  // turns false). The thread wakes the wait when its job is done; the deadline is a backstop.
  void WaitIdle(const std::function<bool()>& going = {}) {
    while (Busy() && (!going || going())) platform().ProcessEvents(platform().Clock() + 250);
  }

  // Whether this job is the one started (running or done, its answer not yet taken).
  bool Holds(const Job& job) {
    std::lock_guard lock(mutex_);
    return job_ && job_->seed == job.seed && job_->view == job.view && job_->budget == job.budget;
  }

  // The answer to this job if it is the one started: waits for it in the event loop.
  std::optional<expert::Decision> Take(const Job& job) {
    if (!Holds(job)) return std::nullopt;
    WaitIdle();
    std::lock_guard lock(mutex_);
    job_.reset();
    return result_;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || (job_ && !done_); });
      if (stop_) return;
      const Job job = *job_;
      lock.unlock();
      const expert::Decision d = expert::ChooseCard(job.view, job.seed, job.budget, 0);
      lock.lock();
      result_ = d;
      done_ = true;
      platform().Wake();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::optional<Job> job_;
  expert::Decision result_;
  bool done_ = true, stop_ = false;
};

Thinker& TheThinker() {
  static Thinker t;
  return t;
}

// Starts the seat's card on the thread, worked out from the view it will have at its turn;
// nothing when the thread is busy or already holds that very job.
void StartThinking(const expert::SeatView& v) {
  if (v.seat == kPlayer || HandLevel(static_cast<int16_t>(v.seat)) != RobotLevel::Expert) return;
  if (std::popcount(v.hand) == 0) return;
  Thinker& t = TheThinker();
  const Thinker::Job job{v, DecisionSeed(v), expertBudget};
  if (t.Busy() || t.Holds(job)) return;
  t.Start(job);
}

}  // namespace

void ThinkAhead(int16_t seat, int16_t card) {
  if (!expertThinksAhead || card <= 0 || game.Trick.Count >= 52) return;
  const TrickRecord& r = game.Trick;  // the card is in it already, though still being shown
  if (r.Count % 4 != 0) {
    StartThinking(ViewOf(static_cast<int16_t>((seat + 1) % 4)));
    return;
  }
  // The trick's last card: the winner leads next, and thinks through the card's showing as well
  // as the sweep (ThinkAheadToLead), the trick already counted as it will be by then.
  std::array<int, 4> cards{};
  for (size_t i = 0; i < 4; ++i) cards[i] = r.Plays[static_cast<size_t>(r.Count) - 4 + i].Card;
  const int winner = expert::TrickWinner(cards, r.Plays[static_cast<size_t>(r.Count) - 4].Seat, game.Trumps);
  expert::SeatView v = ViewOf(static_cast<int16_t>(winner));
  ++v.tricksWon[static_cast<size_t>(winner)];
  StartThinking(v);
}

void ThinkAheadToLead(int16_t leader) {
  if (!expertThinksAhead || game.Trick.Count % 4 != 0 || game.Trick.Count >= 52) return;
  StartThinking(ViewOf(leader));
}

void BeginHandRecord() { handRecord.levels = robotLevels; }

RobotLevel HandLevel(int16_t seat) {
  return seat % 2 == 0 ? handRecord.levels.northSouth : handRecord.levels.westEast;
}

namespace {
// The card of a decision worked out on the thread: where nothing was searched, the card
// ChooseCard keeps then, the fallback if it may be played.
int16_t CardOf(const expert::Decision& d, const expert::SeatView& v, int16_t fallback) {
  if (d.samples > 0) return static_cast<int16_t>(d.card);
  const uint64_t legal = expert::LegalFor(v);
  return static_cast<int16_t>((legal >> fallback) & 1 ? fallback : std::countr_zero(legal));
}
}  // namespace

int16_t ExpertCard(int16_t seat, int16_t position) {
  const expert::SeatView v = ViewOf(seat);
  const int16_t fallback = RulesOfThumbCard(seat, position);
  if (!expertThinksAhead)
    return static_cast<int16_t>(expert::ChooseCard(v, DecisionSeed(v), expertBudget, fallback).card);
  // Worked out ahead, or now on the thread, the window handled while the game waits. How long
  // it waited shortens the card's own pauses, never the choice.
  Thinker& t = TheThinker();
  const Thinker::Job job{v, DecisionSeed(v), expertBudget};
  const int64_t start = platform().Clock();
  std::optional<expert::Decision> d = t.Take(job);
  ++(d ? thinkingTally.ahead : thinkingTally.atTurn);
  if (!d) {
    t.WaitIdle();
    t.Start(job);
    d = t.Take(job);
  }
  timing::thinkingWaited = platform().Clock() - start;
  const int64_t tens = std::clamp<int64_t>(timing::thinkingWaited / 10, 0, 100);
  ++thinkingTally.waited[static_cast<size_t>(tens)];
  return CardOf(*d, v, fallback);
}

std::optional<int16_t> ExpertCardWhile(int16_t seat, int16_t position, const std::function<bool()>& wanted) {
  if (!expertThinksAhead) return ExpertCard(seat, position);
  const expert::SeatView v = ViewOf(seat);
  const int16_t fallback = RulesOfThumbCard(seat, position);
  Thinker& t = TheThinker();
  const Thinker::Job job{v, DecisionSeed(v), expertBudget};
  // One job at a time, as for the robots: the thread's decisions never interleave.
  if (!t.Holds(job)) {
    t.WaitIdle(wanted);
    if (!wanted()) return std::nullopt;
    t.Start(job);
  }
  t.WaitIdle(wanted);
  if (!wanted()) return std::nullopt;
  const std::optional<expert::Decision> d = t.Take(job);
  if (!d) return std::nullopt;
  return CardOf(*d, v, fallback);
}

bool PlayExpertCard(int16_t seat, int16_t position) {
  bool played = false;
  Trap("PlayExpertCard", [&] {
    const int16_t card = ExpertCard(seat, position);
    if (card == 0) return;
    RecordInTrick(position, card);
    PlayCard(seat, card);
    timing::thinkingWaited = 0;  // what its pauses did not take is not carried on
    played = true;
  });
  return played;
}

int16_t ExpertBid(int16_t seat) {
  int16_t bid = 0;
  Trap("ExpertBid", [&] {
    if (expertThinksAhead) TheThinker().WaitIdle();  // the thread's last job, from a hand left
    const expert::SeatView v = ViewOf(seat);
    bid = static_cast<int16_t>(expert::ChooseBid(v, DecisionSeed(v)));
  });
  return bid;
}

}  // namespace larkspur
