#pragma once
#include <cstdint>

namespace larkspur {
// Clears a finished trick: the four cards face down, gathered, swept to the winner's side in
// two steps, the winner's next trick marker shown, the cards out of play and every hand
// closed up. A winner outside 0..3 gets no sweep and no marker.
void JustMoveCardsOut(const int16_t& winner);
}  // namespace larkspur
