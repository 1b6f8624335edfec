#pragma once
// The trick last won: noted when its winner is known, forgotten at the deal, and told in
// words for the screen reader. An open last-trick window follows it.

#include <cstdint>
#include <string>

#include "base/last_trick.h"

namespace larkspur {

// Notes the trick on the table (the four cards, PlayOrder and TrickWinner) as the last one.
void RecordLastTrick();
// A new deal: no trick yet.
void ClearLastTrick();

// A card's name with one blank between words ("Ace of Spades"), whatever the deck's names use.
std::string PlainCardName(int16_t card);
// "West played Ace of Spades, North played ..., East played ..., Pat played ...; North won the
// trick." in order of play, with the seats' names as the table shows them.
std::string LastTrickText(const LastTrickRecord& trick);

// Fills the last-trick window's model from game.LastTrick.
void FillLastTrickForm();

}  // namespace larkspur
