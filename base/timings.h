#pragma once
// Every pause the game makes, in one place (milliseconds).

#include <cstdint>

namespace larkspur::timing {
inline constexpr int16_t kNormalPause = 150;  // the standard pause between steps
inline constexpr int16_t kDealStep = 25;      // each of the two waits per card dealt
inline constexpr int16_t kFlash = 500;        // a message flashed in the information line
inline constexpr int16_t kSweepStep = 500;    // each of the two steps of a trick's sweep
inline constexpr int16_t kAfterBid = 2500;    // after each bid
}  // namespace larkspur::timing
