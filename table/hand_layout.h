#pragma once
namespace larkspur {
// Lay out the cards a seat holds, in deck order: the Player's face up along the bottom,
// North's face down along the top, West's and East's face down in columns at the sides.
void DisplayPlayerHand();
void DisplayWestHand();
void DisplayNorthHand();
void DisplayEastHand();
// The four, West, North, Player, East, as the four calls in that order would.
void DisplayAllHands();
}  // namespace larkspur
