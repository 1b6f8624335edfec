/*
 * Holds the one game instance, fills its deck and answers questions about seats from it.
 */
#include "base/game_state.h"

#include <cstdint>

#include "base/errors.h"

namespace larkspur {

GameState game;

namespace {
constexpr std::array<const char*, 13> kValueNames = {
    "Two of  ",  "Three of  ", "Four of  ", "Five of  ",  "Six of  ",   "Seven of  ", "Eight of  ",
    "Nine of  ", "Ten of  ",   "Jack of  ", "Queen of  ", "King  of  ", "Ace  of  "};
constexpr std::array<const char*, 4> kSuitNames = {"Diamonds", "Clubs", "Hearts", "Spades"};
}  // namespace

void SetItUp() {
  Trap("SetItUp", [] {
    for (int i = 1; i <= kDeckSize; ++i) {
      // Card 15 gives pos 1 and, below, block 1: value 3, "Three of  " and Clubs.
      const int pos = (i - 1) % 13;
      game.Cards[i].Value = static_cast<int16_t>(pos + 2);
      game.Cards[i].ValueName = kValueNames[pos];
    }
    for (int i = 1; i <= kDeckSize; ++i) {
      const int block = (i - 1) / 13;
      game.Cards[i].SuitName = kSuitNames[block];
      game.Cards[i].Suit = static_cast<int16_t>(kDiamonds + block);
    }
    for (int i = 1; i <= kDeckSize; ++i) {
      game.Cards[i].CardName = game.Cards[i].ValueName + game.Cards[i].SuitName;
      game.Cards[i].Place = kNoHand;
    }
    // NormalPause must be set before this call, as Form_Load does.
    game.PauseTime = game.NormalPause;
  });
}

uint64_t HeldCards(int16_t seat) {
  uint64_t held = 0;
  // Widened to 64 bits before the shift, since card 52 needs bit 52; bit 0 stays clear.
  for (int i = 1; i <= kDeckSize; ++i) held |= uint64_t{game.Cards[static_cast<size_t>(i)].Place == seat} << i;
  return held;
}

const std::string& SeatName(int16_t seat) {
  if (seat == kPlayer) return game.PlayerName;
  // A seat outside 0..3 throws std::out_of_range, a negative one too, as it becomes a huge index.
  return game.Names.at(static_cast<size_t>(seat));
}

}  // namespace larkspur
