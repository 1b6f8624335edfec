#pragma once
// The end of a hand: both teams scored against their contracts, the totals shown, then the
// next hand, saving and leaving, or the end of the game with its statistics.

#include <cstdint>

namespace larkspur {

inline constexpr int16_t kTargetPoints = 300;

// A team's score for the hand: ten a trick bid and one an extra trick if the contract is
// made, minus ten a trick bid if not (ContractScore, which the expert's search counts too).
int16_t HandScore(int16_t bid, int16_t made);
// The total after a hand's score, held at the limit of what a total holds.
int16_t AddPoints(int16_t total, int16_t score);
// Both totals decide: a team at the target or above, and the totals differ.
bool GameIsOver(int16_t ourPoints, int16_t theirPoints);

// The hand's end, after the thirteenth trick: asks the driver for the next deal
// (DealAfterThisHand) and returns, or ends the program (core/driver.h).
void ScoreHand();

}  // namespace larkspur
