#include "expert/dd_solver.h"

#include <dds/dll.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// libdds's constructor sizes its tables by the processor count it reads with sysconf when it
// loads: about 7 MB a core, 100 MB on a 15-core machine, before any call could shrink them.
// While it loads we tell it there is one core; every other question goes to the C library.
std::atomic<bool> oneCore{false};

}  // namespace

extern "C" long __sysconf(int name);  // the C library's own

extern "C" long sysconf(int name) noexcept {
  if (oneCore.load(std::memory_order_relaxed) && (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF))
    return 1;
  return __sysconf(name);
}

namespace larkspur::expert {

namespace {

using SetResourcesFn = void (*)(int, int);
using SolveBoardFn = int (*)(deal, int, int, int, futureTricks*, int);

// libdds's tables by its thread index: 0 for the game's play and bidding, 1 for reviews. Its
// node counts depend on what the table solved last, so a review solved between two of the
// Expert's calls would change the Expert's work, and with it a choice limited by nodes.
inline constexpr int kLanes = 2;

struct Outside {
  std::mutex mutex;  // guards the loading and what it sets
  bool tried = false;
  void* library = nullptr;
  SolveBoardFn solve = nullptr;
  int lanes = kLanes;  // the tables libdds grants
  std::string problem;
  std::array<std::mutex, kLanes> lane;  // one call at a time a table
};

thread_local int laneOfThisThread = 0;

Outside& TheOutside() {
  static Outside o;
  return o;
}

// libdds 2.9's own unload handler frees its tables after the C++ run time has already taken
// them down, and crashes every process that used it on its way out. Once it is loaded, the
// process ends right here instead: this handler runs before the library's (it was set later),
// the buffered output flushed; what was set up before the library came is left to the system.
void EndBeforeTheLibraryUnloads(int status, void*) {
  std::fflush(nullptr);
  std::_Exit(status);
}

// A one-trick deal unlike any other (each hand one deuce): solving it makes libdds's table
// start afresh on the next deal.
deal OneTrickDeal() {
  deal d{};
  d.trump = 4;
  for (int h = 0; h < 4; ++h) d.remainCards[h][h] = 1u << 2;
  return d;
}

// Loads libdds; the caller holds the mutex.
void Load(Outside& o) {
  if (o.tried) return;
  o.tried = true;
  const char* name = std::getenv("LARKSPUR_DDS_LIBRARY");  // a test's stand-in, or "" for none
  if (!name) name = "libdds.so.0";
  oneCore = true;
  void* lib = *name ? dlopen(name, RTLD_NOW | RTLD_LOCAL) : nullptr;
  oneCore = false;
  if (!lib) {
    o.problem = kOutsideSolverMissing;
    return;
  }
  auto setResources = reinterpret_cast<SetResourcesFn>(dlsym(lib, "SetResources"));
  auto solve = reinterpret_cast<SolveBoardFn>(dlsym(lib, "SolveBoard"));
  if (!setResources || !solve) {
    o.problem = "the double-dummy solver library libdds found is not a usable version";
    dlclose(lib);
    return;
  }
  // Two threads' small tables, the second made only when a review first uses it: a few tens
  // of megabytes at most. Thread 0's table is the same size as with one thread alone (its node
  // counts are unchanged); a machine libdds finds too small for two gets one, shared.
  setResources(60, kLanes);
  o.library = lib;
  o.solve = solve;
  on_exit(EndBeforeTheLibraryUnloads, nullptr);
}

// The loaded libdds (null without it, or when `load` is false and it is not loaded yet) and
// the table this thread's calls use.
SolveBoardFn TheSolver(Outside& o, int& lane, bool load = true) {
  std::lock_guard lock(o.mutex);
  if (load) Load(o);
  lane = laneOfThisThread < o.lanes ? laneOfThisThread : 0;
  return o.solve;
}

// One call on this thread's table; where libdds refuses a second table (it grants as many as
// it finds cores and memory for), every caller shares the first from then on.
int Solve(Outside& o, SolveBoardFn solve, int lane, const deal& d, int solutions, futureTricks& ft) {
  int rc = 0;
  {
    std::lock_guard lock(o.lane[static_cast<size_t>(lane)]);
    rc = solve(d, -1, solutions, 1, &ft, lane);
  }
  if (rc != RETURN_THREAD_INDEX || lane == 0) return rc;
  {
    std::lock_guard lock(o.mutex);
    o.lanes = 1;
  }
  std::lock_guard lock(o.lane[0]);
  return solve(d, -1, solutions, 1, &ft, 0);
}

// Our suits are 4 diamonds, 5 clubs, 6 hearts, 7 spades; libdds's 0 spades .. 3 clubs.
constexpr int kDdsSuit[4] = {2, 3, 1, 0};
constexpr int kOurSuit[4] = {7, 6, 4, 5};
// Our seats go 0 South, 1 West, 2 North, 3 East in the order of play; libdds's 0 is North.
inline int DdsHand(int seat) { return (seat + 2) % 4; }
inline int DdsRank(int card) { return (card - 1) % 13 + 2; }
inline int CardOf(int ddsSuit, int rank) { return (kOurSuit[ddsSuit] - 4) * 13 + rank - 1; }

deal ToDeal(const Position& p) {
  deal d{};
  d.trump = p.trumps >= 4 && p.trumps <= 7 ? kDdsSuit[p.trumps - 4] : 4;
  d.first = DdsHand(p.leader);
  for (int i = 0; i < 3; ++i) {
    const int c = i < p.played ? p.trick[static_cast<size_t>(i)] : 0;
    d.currentTrickSuit[i] = c ? kDdsSuit[SuitOf(c) - 4] : 0;
    d.currentTrickRank[i] = c ? DdsRank(c) : 0;
  }
  for (int s = 0; s < 4; ++s)
    for (uint64_t r = p.hands[static_cast<size_t>(s)]; r; r &= r - 1) {
      const int c = std::countr_zero(r);
      d.remainCards[DdsHand(s)][kDdsSuit[SuitOf(c) - 4]] |= 1u << DdsRank(c);
    }
  return d;
}

int TricksToGo(const Position& p) {
  return (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
}

// libdds's scores for the cards of the seat to play: the tricks its side takes from here, for
// every card (solutions 3) or for the best one (1).
bool OutsideCardTricks(const Position& p, std::array<int8_t, 53>& nsTricks, int solutions = 3,
                       uint64_t* nodes = nullptr) {
  Outside& o = TheOutside();
  int lane = 0;
  const SolveBoardFn solve = TheSolver(o, lane);
  if (!solve) return false;
  futureTricks ft{};
  if (Solve(o, solve, lane, ToDeal(p), solutions, ft) != RETURN_NO_FAULT) return false;
  if (nodes) *nodes = static_cast<uint64_t>(ft.nodes);
  const bool ns = IsNorthSouth(ToPlay(p));
  const int left = TricksToGo(p);
  for (int i = 0; i < ft.cards; ++i) {
    const int ours = ns ? ft.score[i] : left - ft.score[i];
    nsTricks[static_cast<size_t>(CardOf(ft.suit[i], ft.rank[i]))] = static_cast<int8_t>(ours);
    for (int r = 2; r <= 14; ++r)
      if (ft.equals[i] & (1 << r)) nsTricks[static_cast<size_t>(CardOf(ft.suit[i], r))] = static_cast<int8_t>(ours);
  }
  return true;
}

// Our search's table, a thread's own: small for the short positions it serves beside libdds
// (a few hundred kilobytes, not the whole-deal table's ten megabytes), large only where it
// must solve long positions itself.
Solver& OwnSolver(const Position& p) {
  if (TricksToGo(p) <= kOwnSolverTricks) {
    thread_local Solver small(11);
    return small;
  }
  thread_local Solver large;
  return large;
}

}  // namespace

bool OutsideSolverLoadTried() {
  Outside& o = TheOutside();
  std::lock_guard lock(o.mutex);
  return o.tried;
}

bool OutsideSolverInstalled() {
  {
    Outside& o = TheOutside();
    std::lock_guard lock(o.mutex);
    if (o.tried) return o.solve != nullptr;
  }
  const char* env = std::getenv("LARKSPUR_DDS_LIBRARY");
  const std::string name = env ? env : "libdds.so.0";
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return access(name.c_str(), R_OK) == 0;
  // The loader's own places: LD_LIBRARY_PATH, then the system's library folders.
  std::string dirs = std::getenv("LD_LIBRARY_PATH") ? std::getenv("LD_LIBRARY_PATH") : "";
  dirs += ":" LARKSPUR_SYSTEM_LIBRARY_DIRS;
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::string dir = dirs.substr(at, end - at);
    if (!dir.empty() && access((dir + "/").append(name).c_str(), R_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

bool OutsideSolverAvailable() {
  Outside& o = TheOutside();
  std::lock_guard lock(o.mutex);
  Load(o);
  return o.solve != nullptr;
}

std::string OutsideSolverProblem() {
  Outside& o = TheOutside();
  std::lock_guard lock(o.mutex);
  return o.problem;
}

bool UsesOutsideSolver(const Position& p) { return TricksToGo(p) > kOwnSolverTricks && OutsideSolverAvailable(); }

int OwnSolverTricks(const Position& p) {
  Solver& s = OwnSolver(p);
  s.ClearTable();
  s.SetLimits({});
  return s.Tricks(p);
}

int OutsideSolverTricks(const Position& p) {
  if (LegalCards(p) == 0) return 0;
  std::array<int8_t, 53> t{};
  t.fill(-1);
  if (!OutsideCardTricks(p, t, 1)) return -1;
  int best = -1, worst = 99;
  for (int8_t v : t)
    if (v >= 0) {
      best = std::max<int>(best, v);
      worst = std::min<int>(worst, v);
    }
  return IsNorthSouth(ToPlay(p)) ? best : worst;
}

void ForgetOutsideTable() {
  Outside& o = TheOutside();
  int lane = 0;
  const SolveBoardFn solve = TheSolver(o, lane, false);
  if (!solve) return;
  futureTricks ft{};
  Solve(o, solve, lane, OneTrickDeal(), 1, ft);
}

ReviewLane::ReviewLane() : before_(laneOfThisThread) { laneOfThisThread = 1; }
ReviewLane::~ReviewLane() { laneOfThisThread = before_; }

bool OutsideSolverCardTricks(const Position& p, std::array<int8_t, 53>& nsTricks) {
  nsTricks.fill(-1);
  return LegalCards(p) != 0 && OutsideCardTricks(p, nsTricks);
}

int DoubleDummyTricks(const Position& p) {
  if (UsesOutsideSolver(p)) {
    const int t = OutsideSolverTricks(p);
    if (t >= 0) return t;
  }
  return OwnSolverTricks(p);
}

bool CardTricks(const Position& p, std::array<int8_t, 53>& nsTricks, uint64_t* nodes) {
  nsTricks.fill(-1);
  const uint64_t legal = LegalCards(p);
  if (legal == 0) return false;
  if (UsesOutsideSolver(p) && OutsideCardTricks(p, nsTricks, 3, nodes)) return true;
  // Our own search, one count a card, the table kept across the cards: their positions share
  // most of their subtrees.
  Solver& s = OwnSolver(p);
  s.ClearTable();
  s.SetLimits({});
  const uint64_t start = s.Nodes();
  int guess = -1;
  for (uint64_t r = legal; r; r &= r - 1) {
    const int c = std::countr_zero(r);
    int nsWon = 0;
    const Position q = Play(p, c, nsWon);
    const int t = nsWon + s.Tricks(q, guess);
    nsTricks[static_cast<size_t>(c)] = static_cast<int8_t>(t);
    guess = t - nsWon;
  }
  if (nodes) *nodes = s.Nodes() - start;
  return true;
}

}  // namespace larkspur::expert
