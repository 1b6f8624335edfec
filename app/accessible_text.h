#pragma once
// What a screen reader says for the table's controls: whole words with one blank between
// them, made from the same game state and form models the table is drawn from.

#include <cstdint>
#include <string>

#include "base/text_encoding.h"  // Spoken

namespace larkspur {

// A card picture 1..52 as it is seen now: "Queen of Hearts" in South's hand, "West Bot played
// Ace of Spades" on the table, "West Bot's card, face down" in a robot's hand.
std::string CardSpokenName(int16_t card);
// A card of South's: its place in the hand, "3 of 13", and on the first card of each suit the
// suit's count ("1 of 13, 4 Hearts"), led by "not playable" when a click would refuse it on
// South's turn. Empty for any other card.
std::string CardSpokenDescription(int16_t card);
// The place alone: "3 of 13" (and the suit's count on its first card); empty off the hand and
// while the cards are being dealt.
std::string CardPlaceSpoken(int16_t card);
// A seat as the news says it: a robot under its default name ("West Bot") by its direction
// alone ("West"), any other seat by its name.
std::string SeatSpoken(int16_t seat);
// A line of the game's that begins with a seat's name, that name said as SeatSpoken does.
std::string SeatShortened(const std::string& line);
// "Trumps: Clubs", or empty before trumps are set.
std::string TrumpsSpokenName();
// "Bid 5".
std::string BidSpokenName(int16_t n);

// The score panel by rows: a row's name label ("North bid 5, made 3") and its bid and made
// numbers ("North bid 5", "North made 3").
enum class ScoreCell { Name, Bid, Made };
// row 0..5: North, the player, North and the player together, West, East, West and East.
std::string ScoreSpokenName(int row, ScoreCell cell);

// A line of the cards-played list as it is announced; empty for the line between tricks.
std::string PlayedLineSpoken(const std::string& line);

}  // namespace larkspur
