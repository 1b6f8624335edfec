#pragma once
// A random hand played out for the review's benches: a shuffled deal, trumps by dealer as the
// game fixes them, each card a random legal one from the generator. The tricks are counted as
// North-South's and West-East's (seats 0 and 1), enough for the review's totals.

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "core/hand_review.h"

namespace larkspur::bench {

inline LoggedHand RandomPlayedHand(std::mt19937_64& rng, int dealer) {
  constexpr int kTrumpsOf[4] = {6, 4, 5, 7};
  LoggedHand h;
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  for (size_t i = 0; i < 52; ++i) h.deal.seats[static_cast<size_t>(deck[i])] = static_cast<int8_t>(i / 13);
  h.deal.dealer = static_cast<int8_t>(dealer);
  h.trumps = static_cast<int16_t>(kTrumpsOf[dealer]);
  expert::Position p = DealtPosition(h);
  int nsWon = 0;
  for (int k = 0; k < 52; ++k) {
    const uint64_t legal = expert::LegalCards(p);
    int pick = std::uniform_int_distribution<int>(0, std::popcount(legal) - 1)(rng);
    uint64_t r = legal;
    while (pick-- > 0) r &= r - 1;
    const int c = std::countr_zero(r);
    h.plays.push_back({static_cast<int8_t>(expert::ToPlay(p)), static_cast<int8_t>(c)});
    p = expert::Play(p, c, nsWon);
  }
  h.tricks = {static_cast<int16_t>(nsWon), static_cast<int16_t>(13 - nsWon), 0, 0};
  return h;
}

}  // namespace larkspur::bench
