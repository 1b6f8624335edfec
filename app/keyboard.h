#pragma once
// Playing by keys. The arrows, Home and End move the keyboard's mark over the hand, the bid
// numbers or the dialog's buttons; Enter or Space presses the marked one through the same
// events as a click, so every rule and guard of the click holds; a typed rank and suit, or a
// typed number, marks that card or bid.

#include <cstdint>
#include <vector>

namespace larkspur {

// Brings KeyFocus up to date with the game: the hand, the bid panel, the dialog or the welcome
// button, whichever the player would answer now. A newly opened one starts at its first
// control. The view calls it before each pass, so the focus moves as each one opens.
void UpdateKeyFocus();

// A Key event: one of game_key's codes, or a lower-case letter or digit.
void KeyPressed(int16_t key);

// Whether the key is one that asks for the state of the game (b, p, g, l): answered, never
// taken for a move.
bool AsksForTheState(int16_t key);

// The mouse was used: the mark is no longer drawn; the focus stays where it was.
void MouseUsed();

// South's cards on the table, left to right.
std::vector<int16_t> HandOrder();

// Forgets what only the keys held (the marked card's place, a half-typed entry): a new session.
void ResetKeys();

}  // namespace larkspur
