#include "base/game_state.h"

#include <bit>
#include <cstring>
#include <utility>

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
    game.PauseTime = game.NormalPause;
  });
}

namespace {
// A byte for each card, 1 where the seat holds it, written without a loop or a branch.
template <size_t... I>
void MarkHeld(int16_t seat, std::array<uint8_t, 64>& marks, std::index_sequence<I...>) {
  ((marks[I + 1] = game.Cards[I + 1].Place == seat), ...);
}
}  // namespace

uint64_t HeldCards(int16_t seat) {
  std::array<uint8_t, 64> marks{};
  MarkHeld(seat, marks, std::make_index_sequence<kDeckSize>{});
  // Eight marks at a time into eight bits: the multiply moves the low bit of byte j to bit
  // 56 + j with no carries between them. Cheaper than a shift and an or for each card.
  uint64_t held = 0;
  for (size_t k = 0; k < marks.size(); k += 8) {
    uint64_t eight = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&eight, &marks[k], sizeof eight);
    } else {
      for (size_t j = 0; j < 8; ++j) eight |= uint64_t{marks[k + j]} << (8 * j);
    }
    held |= ((eight * 0x0102040810204080) >> 56) << k;
  }
  return held;
}

const std::string& SeatName(int16_t seat) {
  if (seat == kPlayer) return game.PlayerName;
  return game.Names.at(static_cast<size_t>(seat));
}

}  // namespace larkspur
