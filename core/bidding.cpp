#include "core/bidding.h"

#include <bit>
#include <cstdint>

#include "base/errors.h"
#include "base/game_state.h"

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

    // Aces and kings count a trick each; other trumps half a trick each.
    uint64_t aceKing = 0;
    for (int16_t suit = kDiamonds; suit <= kSpades; ++suit)
      aceKing |= (uint64_t{1} << CardIndex(kAce, suit)) | (uint64_t{1} << CardIndex(kKing, suit));
    aceKing &= ~uint64_t{1};  // no card 0
    const uint64_t held = HeldCards(seat);
    const int top = std::popcount(held & aceKing);
    const int smallTrumps = std::popcount(held & ~aceKing & SuitBits(game.Trumps));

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
