#pragma once
// The game's hands so far, each as it was dealt, bid, played and scored: what the score sheet
// lists, the hand review replays and Replay This Deal deals again. Filled by the game as it
// goes; a hand cut short (a new game, a load) is dropped by the next deal.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/deal_number.h"

namespace larkspur {

struct LoggedPlay {
  int8_t seat = 0;  // 0..3
  int8_t card = 0;  // 1..52
  bool operator==(const LoggedPlay&) const = default;
};

struct LoggedHand {
  NumberedDeal deal;                     // the cards as dealt, and the dealer
  int16_t trumps = -1;                   // the suit code fixed at the deal
  std::array<int16_t, 4> bids{};         // by seat; 0 until the seat has bid
  std::vector<LoggedPlay> plays;         // in the order played, taken once the hand is scored
  std::array<int16_t, 4> tricks{};       // won by each seat
  bool scored = false;                   // the hand was played out and scored
  int16_t ourScore = 0, theirScore = 0;  // the hand's scores, North-South first
  int16_t ourTotal = 0, theirTotal = 0;  // the totals after it
  bool operator==(const LoggedHand&) const = default;

  // The seat that led the first trick.
  int16_t FirstLeader() const { return static_cast<int16_t>((deal.dealer + 1) % 4); }
};

struct HandLog {
  std::vector<LoggedHand> hands;  // the game's hands, oldest first; the last may be in play
};
inline HandLog handLog;

// A new game (or a loaded one) starts with no hands.
void ClearHandLog();
// The cards are dealt and trumps fixed: a new row, replacing a last one never scored.
void LogDeal();
// The seat's bid is made.
void LogBid(int16_t seat);
// The hand is scored; the totals are the game's after it, the plays game.Trick's.
void LogHandScored(int16_t ourScore, int16_t theirScore);

// The hand in play or, between hands, the last one; null before the first deal.
const LoggedHand* LatestHand();
// The latest hand with its plays so far, the hand in play's taken from the game's record.
std::optional<LoggedHand> HandSoFar();
// The last hand played out and scored; null if none yet this game.
const LoggedHand* LastScoredHand();

}  // namespace larkspur
