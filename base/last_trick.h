#pragma once
// The trick last won in the hand in play, kept for the player to look back at. Empty from the
// deal until the hand's first trick is won.

#include <array>
#include <cstdint>

namespace larkspur {

struct LastTrickRecord {
  bool Played = false;
  std::array<int16_t, 5> Cards{};  // by position 1..4, in order of play; card indices
  std::array<int16_t, 5> Seats{};  // who played each position
  int16_t Winner = -1;
};

}  // namespace larkspur
