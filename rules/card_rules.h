#pragma once
// The rules of the cards themselves, free of any game state, for the game and the expert's
// search alike: the deck's layout as sets of cards, the follow-suit rule and a contract's score.

#include <cstdint>

namespace larkspur {

// Suit codes; Trumps is -1 while none is set
inline constexpr int16_t kDiamonds = 4;
inline constexpr int16_t kClubs = 5;
inline constexpr int16_t kHearts = 6;
inline constexpr int16_t kSpades = 7;
inline constexpr int16_t kNoTrumps = -1;

// SetItUp lays the deck out in suit blocks of 13, Two to Ace, Diamonds first: the card of a
// value and suit has one index, and a suit's block holds its cards in rising value. A set of
// cards is a word, bit i for card i.
inline constexpr bool IsSuit(int suit) { return suit >= kDiamonds && suit <= kSpades; }
inline constexpr int16_t SuitBlockStart(int suit) { return static_cast<int16_t>((suit - kDiamonds) * 13 + 1); }
inline constexpr int SuitOfCard(int card) { return (card - 1) / 13 + kDiamonds; }
// A suit's block in such a set; none for a code that is no suit.
inline constexpr uint64_t SuitBits(int suit) { return IsSuit(suit) ? uint64_t{0x1FFF} << SuitBlockStart(suit) : 0; }

// The follow-suit rule, the only copy of it: of the cards in `hand`, those that may go to a
// trick led in `ledSuit` (no suit when the seat leads): the suit led while the hand holds one,
// else any card. Trumping is never forced.
inline constexpr uint64_t PlayableCards(uint64_t hand, int ledSuit) {
  const uint64_t follow = hand & SuitBits(ledSuit);
  return follow ? follow : hand;
}

// A partnership's score for the hand, the only copy of it: ten a trick bid and one an extra
// trick if the contract is made, minus ten a trick bid if not.
inline constexpr int ContractScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

}  // namespace larkspur
