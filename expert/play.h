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
  bool operator==(const SeatView&) const = default;
};

// The work of a decision, in guesses at the unseen cards, each solved exactly for every card:
// nothing else, never the clock, so that a choice is the same on any machine under any load.
struct Budget {
  int samples = 24;
  int earlySamples = 12;  // with `earlyFrom` tricks to go or more, where each guess costs most
  int earlyFrom = 10;
  // Past this many of the solvers' nodes (their own count of positions visited), no more
  // guesses once `fewest` are solved: the hardest deals stop early, by a measure of the work
  // itself, never the clock. 0: no limit.
  uint64_t nodes = 500'000;
  int fewest = 6;
  bool operator==(const Budget&) const = default;
};

struct Decision {
  int card = 0;
  int samples = 0;     // guesses solved; 0: the card is the caller's fallback
  uint64_t nodes = 0;  // the solvers' nodes for them
  int candidates = 0;  // cards worth telling apart; under two, nothing to search
  // When searched: each candidate card and its score for the partnership, the mean over the
  // guesses, the other side's contract counted against it.
  std::vector<int> cards;
  std::vector<double> means;
};

// The cards the seat may play now, by the follow-suit rule.
uint64_t LegalFor(const SeatView& v);
// The seat's card. `fallback` is the rules-of-thumb choice, played only when there is nothing
// to search (one card worth playing) or no solver fit for the position (libdds missing).
Decision ChooseCard(const SeatView& v, uint64_t seed, const Budget& budget, int fallback);

}  // namespace larkspur::expert
