#pragma once
// A hand played out that is easy to follow, for the hand review's tests: South holds the
// Diamonds, West the Clubs, North the Hearts, East the Spades; Diamonds are trumps and South,
// leading first, leads and wins every trick from the Two up, each of the others playing its
// own suit from the Two up.

#include "core/hand_log.h"

namespace larkspur::test {

inline LoggedHand ReviewHand() {
  LoggedHand h;
  for (int c = 1; c <= 52; ++c) h.deal.seats[static_cast<size_t>(c)] = static_cast<int8_t>((c - 1) / 13);
  h.deal.dealer = 3;  // East: South leads
  h.trumps = 4;       // Diamonds
  h.bids = {5, 2, 4, 1};
  for (int t = 0; t < 13; ++t)
    for (int8_t seat = 0; seat < 4; ++seat) h.plays.push_back({seat, static_cast<int8_t>(seat * 13 + t + 1)});
  h.tricks = {13, 0, 0, 0};
  h.scored = true;
  return h;
}

}  // namespace larkspur::test
