/*
 * Keeps the global handLog in step with the game: a deal appends a row, then bids and the score
 * fill in the last one. Values are copied from the global game state, so each call must come while
 * that still holds the hand's figures. Plays stay in game.Trick until scoring, and HandSoFar reads
 * them from there meanwhile.
 */
#include "core/hand_log.h"

#include "base/game_state.h"
#include "core/deal.h"

namespace larkspur {

void ClearHandLog() { handLog.hands.clear(); }

void LogDeal() {
  const std::optional<NumberedDeal> deal = CurrentDeal();
  if (!deal) return;
  // Only the last row can be unscored, so one pop drops an abandoned hand.
  if (!handLog.hands.empty() && !handLog.hands.back().scored) handLog.hands.pop_back();
  LoggedHand h;
  h.deal = *deal;
  h.trumps = game.Trumps;
  handLog.hands.push_back(std::move(h));
}

void LogBid(int16_t seat) {
  if (handLog.hands.empty() || seat < 0 || seat > 3) return;
  handLog.hands.back().bids[static_cast<size_t>(seat)] = game.Bids[static_cast<size_t>(seat)];
}

namespace {
// The plays are the hand's record's; the log keeps a copy only once the hand is over.
std::vector<LoggedPlay> RecordedPlays() {
  const TrickRecord& r = game.Trick;
  std::vector<LoggedPlay> plays;
  for (size_t i = 0; i < static_cast<size_t>(r.Count); ++i)
    plays.push_back({static_cast<int8_t>(r.Plays[i].Seat), static_cast<int8_t>(r.Plays[i].Card)});
  return plays;
}
}  // namespace

void LogHandScored(int16_t ourScore, int16_t theirScore) {
  if (handLog.hands.empty()) return;
  LoggedHand& h = handLog.hands.back();
  h.plays = RecordedPlays();
  h.tricks = game.TricksWon;
  h.scored = true;
  h.ourScore = ourScore;
  h.theirScore = theirScore;
  h.ourTotal = game.OurPoints;
  h.theirTotal = game.TheirPoints;
}

// The pointer goes into the vector: a later LogDeal or ClearHandLog can invalidate it.
const LoggedHand* LatestHand() { return handLog.hands.empty() ? nullptr : &handLog.hands.back(); }

std::optional<LoggedHand> HandSoFar() {
  if (handLog.hands.empty()) return std::nullopt;
  LoggedHand h = handLog.hands.back();
  // Fills the copy only; the log's own row stays without plays.
  if (!h.scored) h.plays = RecordedPlays();
  return h;
}

const LoggedHand* LastScoredHand() {
  for (auto it = handLog.hands.rbegin(); it != handLog.hands.rend(); ++it)
    if (it->scored) return &*it;
  return nullptr;
}

}  // namespace larkspur
