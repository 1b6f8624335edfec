#pragma once
// The game's shared state: one program-wide instance, read and written directly by the
// routines, under the names the game uses.

#include <array>
#include <cstdint>
#include <string>

#include "base/last_trick.h"

namespace larkspur {

using Flag = int16_t;  // -1 yes, 0 no; any non-zero value reads as yes
inline constexpr Flag kYes = -1;
inline constexpr Flag kNo = 0;
inline constexpr bool IsYes(Flag f) { return f != 0; }
inline constexpr Flag ToFlag(bool b) { return b ? kYes : kNo; }

// Seats
inline constexpr int16_t kPlayer = 0;  // South, the human
inline constexpr int16_t kWest = 1;
inline constexpr int16_t kNorth = 2;
inline constexpr int16_t kEast = 3;

// Suit codes; Trumps is -1 while none is set
inline constexpr int16_t kDiamonds = 4;
inline constexpr int16_t kClubs = 5;
inline constexpr int16_t kHearts = 6;
inline constexpr int16_t kSpades = 7;
inline constexpr int16_t kNoTrumps = -1;

// Card values
inline constexpr int16_t kJack = 11;
inline constexpr int16_t kQueen = 12;
inline constexpr int16_t kKing = 13;
inline constexpr int16_t kAce = 14;

// Place of a card that is in no hand (the pack, or already played)
inline constexpr int16_t kNoHand = 9;
inline constexpr int kDeckSize = 52;

// A hand moves a team's total by at most 260 points (a contract of 26 failed). The totals stay
// within this bound, so a hand can always be added to them in 16 bits.
inline constexpr int16_t kTotalLimit = 32767 - 260;

struct CardRec {
  std::string CardName;
  std::string SuitName;
  int16_t Suit = 0;
  int16_t Value = 0;
  int16_t Place = 0;
  std::string ValueName;
};

struct GameState {
  std::array<CardRec, kDeckSize + 1> Cards{};  // 1..52; index 0 means no card and is unused
  int16_t Dealer = 0;
  int16_t Leader = 0;
  int16_t Trumps = 0;
  std::array<int16_t, 4> Bids{};
  int16_t OurBid = 0;
  int16_t TheirBid = 0;
  std::array<int16_t, 4> TricksWon{};
  int16_t TrickCount = 0;
  int16_t TrickWinner = 0;
  int16_t FirstCard = 0;
  int16_t SecondCard = 0;
  int16_t ThirdCard = 0;
  int16_t FourthCard = 0;
  int16_t StartSuit = 0;
  int16_t SecondSuit = 0;
  int16_t ThirdSuit = 0;
  int16_t FourthSuit = 0;
  std::array<int16_t, 5> PlayOrder{};  // positions 1..4
  std::array<int16_t, 4> SuitCount{};  // Diamonds, Clubs, Hearts, Spades: see SuitCountOf
  Flag GameOn = kNo;
  Flag HumanMayPlay = kNo;
  Flag HumanHasPlayed = kNo;
  std::string PlayerName;
  std::array<std::string, 4> Names{};
  int16_t OurPoints = 0;
  int16_t TheirPoints = 0;
  int16_t GamesWon = 0;
  int16_t GamesPlayed = 0;
  int16_t NormalPause = 0;
  int16_t PauseTime = 0;
  int32_t PauseStart = 0;
  Flag DontShowWelcome = kNo;
  int16_t DialogAnswer = 0;
  LastTrickRecord LastTrick;

  int16_t& SuitCountOf(int16_t suit) { return SuitCount.at(static_cast<size_t>(suit - kDiamonds)); }
};

extern GameState game;

// SetItUp lays the deck out in suit blocks of 13, Two to Ace, Diamonds first: the card of a
// value and suit has one index, and a suit's block holds its cards in rising value.
inline constexpr bool IsSuit(int16_t suit) { return suit >= kDiamonds && suit <= kSpades; }
inline constexpr int16_t SuitBlockStart(int16_t suit) { return static_cast<int16_t>((suit - kDiamonds) * 13 + 1); }
// The cards the seat holds as a set, bit i for card i. Read from Place at each call (so never
// stale) in one pass over the deck with no branch on each card.
uint64_t HeldCards(int16_t seat);
// A suit's block in such a set.
inline constexpr uint64_t SuitBits(int16_t suit) {
  return IsSuit(suit) ? uint64_t{0x1FFF} << SuitBlockStart(suit) : 0;
}
// Index of the card of this value and suit, 0 if the deck has none (as before SetItUp).
inline int16_t CardIndex(int16_t value, int16_t suit) {
  if (!IsSuit(suit) || value < 2 || value > kAce) return 0;
  const int16_t i = static_cast<int16_t>(SuitBlockStart(suit) + value - 2);
  const CardRec& c = game.Cards[static_cast<size_t>(i)];
  return c.Suit == suit && c.Value == value ? i : int16_t{0};
}

// Fills the deck: values, names, suits; every card back to no hand.
void SetItUp();

// Name of a seat as the game shows it: PlayerName for the human, Names(seat) otherwise.
const std::string& SeatName(int16_t seat);

}  // namespace larkspur
