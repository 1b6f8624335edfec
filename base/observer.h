#pragma once
// A window on the game for tools that watch it play (the self-play transcript). Null by
// default; the game calls it at a few fixed points, one line each, and never depends on it.
// Every hook reads what it needs from the game state and the form models.

#include <cstdint>
#include <string>

namespace larkspur {

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // The 52 cards are dealt and trumps are fixed.
  virtual void Dealt() {}
  // The seat's bid is posted on its name label.
  virtual void BidMade(int16_t /*seat*/) {}
  // The seat has played its card in this position (1..4) of the current trick.
  virtual void CardPlayed(int16_t /*position*/, int16_t /*seat*/) {}
  // The trick is won, announced and swept.
  virtual void TrickDone() {}
  // Both teams are scored for the hand; the hand scores, before any dialog.
  virtual void HandScored(int16_t /*ourScore*/, int16_t /*theirScore*/) {}
  // The message dialog has been answered (DialogAnswer holds the button).
  virtual void DialogAnswered(const std::string& /*prompt*/, const std::string& /*button1*/,
                              const std::string& /*button2*/, const std::string& /*button3*/, int16_t /*icon*/,
                              const std::string& /*title*/) {}
  // The game-over dialog is answered; the totals that ended the game still stand.
  virtual void GameEnded() {}
};

// Not owned.
inline GameObserver* observer = nullptr;

}  // namespace larkspur
