#include "core/bidding.h"

#include <bit>
#include <cstdint>

#include "core/errors.h"
#include "core/game_state.h"

namespace larkspur {

void SuitTotals(const int16_t& seat) {
  Trap("SuitTotals", [&] {
    // Each suit's cards lie in the suit's own block.
    const uint64_t held = HeldCards(seat);
    for (int16_t suit = kDiamonds; suit <= kSpades; ++suit)
      game.SuitCountOf(suit) = static_cast<int16_t>(std::popcount(held & SuitBits(suit)));
  });
}

int16_t GetBid(const int16_t& seat) {
  int16_t bid = 0;
  Trap("GetBid", [&] {
    SuitTotals(seat);

    int top = 0;
    int smallTrumps = 0;  // each worth half a trick
    for (int i = 1; i <= kDeckSize; ++i) {
      const CardRec& c = game.Cards[i];
      if (c.Place != seat) continue;
      if (c.Value == kAce || c.Value == kKing) ++top;
      else if (c.Suit == game.Trumps) ++smallTrumps;
    }

    // One short side suit at most, looked for in this order.
    int shortSuit = 0;
    for (int16_t suit : {kHearts, kDiamonds, kSpades, kClubs}) {
      if (suit == game.Trumps) continue;
      const int count = game.SuitCountOf(suit);
      if (count < 2) {
        shortSuit = 2 - count;
        break;
      }
    }

    // Half tricks are added to the whole and the total is rounded down.
    const int total = (2 * (top + shortSuit) + smallTrumps) / 2;
    bid = static_cast<int16_t>(total <= 0 ? 1 : total);
  });
  return bid;
}

}  // namespace larkspur
