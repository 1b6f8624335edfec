#pragma once
#include <array>
#include <cstdint>

namespace larkspur {
// Where a seat's played card lies on the table (twips), by seat.
struct TableSpot {
  double Left, Top;
};
inline constexpr std::array<TableSpot, 4> kPlayedCardSpots = {
    {{5040, 4920}, {3000, 3720}, {5040, 2880}, {7080, 3720}}};

// Puts a card in the current trick at `position` (1 for the lead, then 2, 3, 4 in turn): its
// card and suit variables. Both the human's click and the robots record a card this way.
void RecordInTrick(int16_t position, int16_t card);

// A robot's chosen card (already recorded in the trick) turned up, announced, moved to the
// seat's place on the table, sounded and logged.
void PlayCard(int16_t seat, int16_t card);

// Opens the human's turn as the trick loop does: HumanMayPlay yes, HumanHasPlayed no; the
// click handler needs nothing more.
void BeginHumanTurn();

// "<name> please play a card." in the information line, shown.
void ShowPlayPrompt();

// A click on a card picture (1..52), and the mouse over one.
void Cds_Click(int16_t index);
void Cds_MouseMove(int16_t index);

// Whether the human's card of this turn is taken (played, or on its way to the table).
bool HumanCardTaken();

// No click being taken: a new session.
void ResetCardTaking();
}  // namespace larkspur
