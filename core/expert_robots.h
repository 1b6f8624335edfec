#pragma once
// The robots' level, Classic (the rules of thumb) or Expert, and the game's side of the expert
// robots: what each seat has seen this hand, handed to the expert's reasoning.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "expert/play.h"

namespace larkspur {

enum class RobotLevel : uint8_t { Classic, Expert };

// The levels chosen, by partnership; a deal takes them up for the whole of its hand.
struct RobotLevels {
  RobotLevel northSouth = RobotLevel::Classic;
  RobotLevel westEast = RobotLevel::Classic;
  uint64_t seed = 0;  // the expert's own guesses; never the deal's generator
};
inline RobotLevels robotLevels;

// The hand in play: the levels it began with. Its cards, in the order played, are game.Trick's.
struct HandRecord {
  RobotLevels levels;
};
inline HandRecord handRecord;

// What an expert seat of the game may spend on a decision, in guesses solved.
inline expert::Budget expertBudget;

// Where the platform's clock is real (the window), the expert thinks on a thread of its own:
// a seat's card is worked out while the card before it is being shown (the game's own pause),
// and the game waits for the answer in its event loop, the window alive meanwhile. The choice
// is the same function of the seat's view as without it; only when it is worked out differs.
inline bool expertThinksAhead = false;

// How the thread's expert cards were found at their turn: worked out ahead, in the game's pause
// before it, or only started then (the window waits for the whole of those).
struct ThinkingTally {
  int ahead = 0, atTurn = 0;
  // The game's waits for those cards on the platform's clock, by 10 ms (the last: a second or
  // more): measured for the benchmarks, never read by a choice.
  std::array<int, 101> waited{};
};
inline ThinkingTally thinkingTally;

// At the deal: the hand takes up the levels chosen now.
void BeginHandRecord();
// The seat's level in the hand in play.
RobotLevel HandLevel(int16_t seat);

// A card is being put down (already in the trick's record): the next seat's card is worked out
// meanwhile, where it is an expert robot's and the trick goes on.
void ThinkAhead(int16_t seat, int16_t card);

// The next trick's leader is known (the last bid is made, or a trick won) and everything its
// lead rests on: its card is worked out while the game pauses, where it is an expert robot's.
void ThinkAheadToLead(int16_t leader);

// The expert's card for the seat in this position (1..4) of the trick, not yet played.
int16_t ExpertCard(int16_t seat, int16_t position);
// The same card, for a seat the expert does not play (the player's hint): where the expert
// thinks on its thread, the game's event loop runs meanwhile, and the wait gives up, with
// nothing, as soon as `wanted` turns false; the work goes on to its end on the thread.
std::optional<int16_t> ExpertCardWhile(int16_t seat, int16_t position, const std::function<bool()>& wanted);
// Plays the expert's card for the robot in this position (1..4) of the trick; false when the
// expert leaves the choice to the rules of thumb (nothing played then).
bool PlayExpertCard(int16_t seat, int16_t position);
// The expert's bid for the seat.
int16_t ExpertBid(int16_t seat);

}  // namespace larkspur
