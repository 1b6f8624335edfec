#pragma once
// The hand's cards in the order played, each with its seat: the one record of who played what.
// The trick on the table (FirstCard..FourthCard, their suits, PlayOrder), the last trick won,
// each expert seat's view, the hand's log and the screen reader's "West played" all read it.

#include <array>
#include <cstdint>

namespace larkspur {

struct PlayRec {
  int16_t Seat = -1;
  int16_t Card = 0;  // card index 1..52
  int16_t Suit = 0;  // the card's suit as it was put down
  bool operator==(const PlayRec&) const = default;
};

struct TrickRecord {
  std::array<PlayRec, 52> Plays{};
  int16_t Count = 0;   // cards down this hand
  int16_t Start = 0;   // where the trick in progress begins (between tricks, the last one)
  int16_t WonAt = -1;  // where the trick last won begins; -1 until the first is won

  // The seat's card at `position` (1..4) of the trick in progress; a lead begins a new trick.
  void Record(int position, int16_t seat, int16_t card, int16_t suit) {
    if (position == 1) Start = Count;
    const int at = Start + position - 1;
    if (position < 1 || position > 4 || at >= static_cast<int>(Plays.size())) return;
    Plays[static_cast<size_t>(at)] = {seat, card, suit};
    Count = static_cast<int16_t>(at + 1);
  }
  // The play at `position` (1..4) of the trick in progress; none (card 0, seat -1) if not down.
  PlayRec At(int position) const {
    const int at = Start + position - 1;
    return position >= 1 && position <= 4 && at < Count ? Plays[static_cast<size_t>(at)] : PlayRec{};
  }
  // Cards down in the trick in progress.
  int InTrick() const { return Count - Start; }
  bool operator==(const TrickRecord&) const = default;
};

}  // namespace larkspur
