#pragma once
// The trick last won: noted when its winner is known, forgotten at the deal, and told in
// words for the screen reader. An open last-trick window follows it.

#include <array>
#include <cstdint>
#include <string>

namespace larkspur {

// The trick last won in the hand in play, as read from the hand's plays (game.Trick). Empty
// from the deal until the hand's first trick is won.
struct LastTrickRecord {
  bool Played = false;
  std::array<int16_t, 5> Cards{};  // by position 1..4, in order of play; card indices
  std::array<int16_t, 5> Seats{};  // who played each position
  int16_t Winner = -1;
};

// The trick on the table is won (TrickWinner known): it is the last one now.
void RecordLastTrick();
// A new deal: no card played yet, so no last trick.
void ClearLastTrick();
// The last trick won, from the hand's plays.
LastTrickRecord LastTrick();

// A card's name with one blank between words ("Ace of Spades"), whatever the deck's names use.
std::string PlainCardName(int16_t card);
// "West played Ace of Spades, North played ..., East played ..., Pat played ...; North won the
// trick." in order of play, with the seats' names as the table shows them.
std::string LastTrickText(const LastTrickRecord& trick);

// Fills the last-trick window's model from LastTrick().
void FillLastTrickForm();

}  // namespace larkspur
