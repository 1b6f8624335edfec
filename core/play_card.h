#pragma once
#include <cstdint>

namespace larkspur {
// A robot's chosen card (already recorded in the trick) turned up, announced, moved to the
// seat's place on the table, sounded and logged.
void PlayCard(int16_t seat, int16_t card);
}  // namespace larkspur
