#pragma once
// The expert robots' reasoning, as pure functions of what one seat may know at the table: its
// own cards, the cards played and by whom, the voids that shows, the bids, trumps and the
// tricks won. Unseen cards are guessed by sampling, each guess solved double-dummy.

#include <array>
#include <cstdint>
#include <vector>

namespace larkspur::expert {

struct SeatView {
  int seat = 0;
  uint64_t hand = 0;  // the seat's own cards, bit i for card i
  int trumps = -1;
  int leader = 0;                    // seat that led the trick in progress
  std::vector<int> trick;            // its cards so far, in order of play
  std::array<uint64_t, 4> played{};  // cards each seat has played this hand, this trick's too
  std::array<uint8_t, 4> voids{};    // bit (suit - 4): the seat failed to follow that suit
  std::array<int, 4> bids{};         // 0 while a seat has not bid
  std::array<int, 4> tricksWon{};
  int dealer = 0;                      // the first bid was the seat after it
  std::array<bool, 4> expertBidder{};  // the seat bids as the expert does (else by rule of thumb)
  std::array<int, 2> totals{};         // the game's running totals: North-South, West-East
  int target = 300;                    // the total that ends the game
};

struct Budget {
  uint64_t nodes = 400'000;        // for the whole decision
  uint64_t sampleNodes = 150'000;  // one guessed deal; a guess that needs more is dropped
  int samples = 24;
  int earlySamples = 8;       // with ten tricks or more to go, when each guess costs most
  int maxTricksLeft = 13;     // with more tricks to go than this, no search
  int countFrom = 9;          // with this many tricks to go or more, made-or-sunk first
  double milliseconds = 145;  // a guard only; the node limits are what normally stop it
};

struct Decision {
  int card = 0;  // 0: no decision, the caller plays by its rules of thumb
  int samples = 0;
  uint64_t nodes = 0;
  int candidates = 0;          // cards worth telling apart; under two, nothing to search
  bool clockStopped = false;   // the guard ended a search: this choice could differ by run
  int estimated = 0;           // guesses searched only a few tricks deep, none solved exactly
  uint64_t estimateNodes = 0;  // their nodes, at most a quarter of the decision's own again
};

// The cards the seat may play now, by the follow-suit rule.
uint64_t LegalFor(const SeatView& v);
// The seat's card. `fallback` is the rules-of-thumb choice, kept when the search finds
// nothing better.
Decision ChooseCard(const SeatView& v, uint64_t seed, const Budget& budget, int fallback);

}  // namespace larkspur::expert
