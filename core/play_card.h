#pragma once
#include <cstdint>

namespace larkspur {
// A robot's chosen card (already recorded in the trick) turned up, announced, moved to the
// seat's place on the table, sounded and logged.
void PlayCard(int16_t seat, int16_t card);

// Opens the human's turn: HumanMayPlay yes, HumanHasPlayed no. The trick loop may call this
// or set the flags itself; the click handler needs nothing more.
void BeginHumanTurn();

// A click on a card picture (1..52), and the mouse over one.
void Cds_Click(int16_t index);
void Cds_MouseMove(int16_t index);
}  // namespace larkspur
