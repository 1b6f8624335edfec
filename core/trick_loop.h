#pragma once
// The thirteen tricks of a hand: four seats in turn from the leader, the winner found,
// counted, announced and swept, the winner leading the next; after the last, the hand's end.

#include <cstdint>

namespace larkspur {

// Plays the trick led by `leader` (and through it the rest of the hand).
void NextTrick(int16_t leader);
// One whole trick, then the next trick or, after the thirteenth, the scoring.
void PlayTrick(int16_t leader);
// TrickWinner from Trumps, StartSuit, the four cards and PlayOrder.
void GetTrickWinner();

inline constexpr const char* kTrickSeparator = "=======================================";
// What the relaxed pace shows while a finished trick waits for the player.
inline constexpr const char* kGoOnLine = "Press a key or click to go on.";

}  // namespace larkspur
