#pragma once
#include <array>
#include <cstdint>

#include "base/game_state.h"

namespace larkspur {
// Does the seat hold a card of StartSuit? (When it does not, PauseTime returns to NormalPause.)
Flag HasStartSuitQuery(const int16_t& who);
// Has the card of this value and suit been played this hand?
Flag CardGoneQuery(const int16_t& value, const int16_t& suit);
// Could the seat beat the card led (compared with the lead only)?
Flag BeatStartCardQuery(const int16_t& who);
// Index of the seat's lowest card of the suit; 0 if it holds none.
int16_t LowestCardSuit(const int16_t& suit, const int16_t& seat);
// The suit the seat holds most of; ties go Diamonds, Clubs, Hearts, Spades.
int16_t MostSuitCards(const int16_t& who);

// Index of the seat's lowest card of the suit above the value (0 for any), 0 if none.
int16_t LowestHeldAbove(int16_t seat, int16_t suit, int16_t value);
// Does the seat hold a card of the suit? No side effects.
bool HoldsSuit(int16_t seat, int16_t suit);
// The follow-suit rule (PlayableCards) on the table: the cards the seat may play now, leading
// or following StartSuit, as a set (bit i for card i).
uint64_t LegalCards(int16_t seat, bool leading);
// The card is the seat's, and the seat leads, follows StartSuit, or holds no card of
// StartSuit. Trumping is never forced.
bool IsLegalPlay(int16_t seat, int16_t card, bool leading);
// The position (1..4) that wins the trick of these cards (by position; 0 unused): the highest
// of the trump block, else of the suit led; 0 if no card lies in either.
int WinningPosition(const std::array<int16_t, 5>& cards, int16_t trumps, int16_t ledSuit);
}  // namespace larkspur
