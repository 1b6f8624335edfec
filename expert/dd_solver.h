#pragma once
// Double-dummy counts for whoever needs one: the expert's play, its bidding's fitting, the
// review of a transcript. Long positions go to Debian's libdds, loaded on first use only (so
// a game with the classic robots never pays for it); the last tricks stay with our own
// search, which is faster there. Without libdds our own search serves every position.

#include <array>
#include <cstdint>
#include <string>

#include "expert/solver.h"

namespace larkspur::expert {

// Positions with at most this many tricks to go (the trick in progress counted) go to our own
// search, longer ones to libdds: there libdds's cost a call (about 0.2 ms) is more than our
// whole search, for one count and for every card's (bench/expert_bench solver).
inline constexpr int kOwnSolverTricks = 6;

// Loads libdds if that has not been tried yet; true when it is there to use. Safe to call
// from any thread.
bool OutsideSolverAvailable();
// Whether libdds is installed where the loader would find it, asked without loading it: the
// menu asks at start, and a game with the classic robots must not pay for the library.
bool OutsideSolverInstalled();
// Whether this process has tried to load libdds already: from then on the answers above
// stand for the rest of the process, whatever the environment says.
bool OutsideSolverLoadTried();
// What the player is told where it is not.
inline constexpr const char* kOutsideSolverMissing = "needs the libdds0 package";
// Why libdds could not be loaded, for the menu; empty when it was loaded or not yet tried.
std::string OutsideSolverProblem();

// Tricks North-South take from `p` to the end, the trick in progress included, with best play
// by all four. Exact always; without libdds a whole deal can take our search seconds.
int DoubleDummyTricks(const Position& p);

// North-South's tricks with best play after each card the seat to play may play now, by card
// (-1 for a card it may not play); false only when `p` is not a position (no card to play).
// `nodes`, when given, gets the search's own measure of the work: the positions it visited
// (libdds's count, or ours), the same on every run.
bool CardTricks(const Position& p, std::array<int8_t, 53>& nsTricks, uint64_t* nodes = nullptr);

// libdds reuses its table when a deal looks like the one before, so its node counts can depend
// on what it solved last: a decision that limits its work by them starts with this, which
// makes libdds start afresh (it solves a one-trick deal unlike any other).
void ForgetOutsideTable();

// While one lives, the calls from its thread use libdds tables of their own, apart from the
// game's play and bidding: a review solved beside the Expert's thinking (or between its
// decisions) leaves the Expert's work, and so its choices, exactly as without it. Calls on
// different tables run at the same time; on one table one at a time.
class ReviewLane {
 public:
  ReviewLane();
  ~ReviewLane();
  ReviewLane(const ReviewLane&) = delete;
  ReviewLane& operator=(const ReviewLane&) = delete;

 private:
  int before_;
};

// Which solver serves `p`: the same rule CardTricks and DoubleDummyTricks follow.
bool UsesOutsideSolver(const Position& p);

// The two solvers on their own, for the tests and the benchmarks that compare them; -1 from
// the outside one when libdds is not there.
int OwnSolverTricks(const Position& p);
int OutsideSolverTricks(const Position& p);
bool OutsideSolverCardTricks(const Position& p, std::array<int8_t, 53>& nsTricks);

}  // namespace larkspur::expert
