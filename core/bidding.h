#pragma once
#include <cstdint>

namespace larkspur {
// Counts the seat's Diamonds, Clubs, Hearts and Spades into SuitCount.
void SuitTotals(const int16_t& seat);
// The robots' rule-of-thumb bid for the seat's hand under the current Trumps; at least 1
// (0 only after a trapped error).
int16_t GetBid(const int16_t& seat);
}  // namespace larkspur
