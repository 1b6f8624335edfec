#pragma once
// The game's shared state: one program-wide instance, read and written directly by the
// routines, under the names the game uses.

#include <array>
#include <cstdint>
#include <string>

#include "base/trick_record.h"
#include "rules/card_rules.h"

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
  TrickRecord Trick;                   // the hand's plays; a deal starts it afresh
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

  int16_t& SuitCountOf(int16_t suit) { return SuitCount.at(static_cast<size_t>(suit - kDiamonds)); }

  // The trick in progress under the names the game's routines use, read from Trick: the card
  // and suit at each position (0 while none is down) and the seat that played there (-1).
  int16_t FirstCard() const { return Trick.At(1).Card; }
  int16_t SecondCard() const { return Trick.At(2).Card; }
  int16_t ThirdCard() const { return Trick.At(3).Card; }
  int16_t FourthCard() const { return Trick.At(4).Card; }
  int16_t StartSuit() const { return Trick.At(1).Suit; }
  int16_t SecondSuit() const { return Trick.At(2).Suit; }
  int16_t ThirdSuit() const { return Trick.At(3).Suit; }
  int16_t FourthSuit() const { return Trick.At(4).Suit; }
  int16_t PlayOrder(int position) const { return Trick.At(position).Seat; }
};

extern GameState game;

// The cards the seat holds as a set (rules/card_rules.h), bit i for card i. Read from Place at
// each call (so never stale) in one pass over the deck with no branch on each card.
uint64_t HeldCards(int16_t seat);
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
