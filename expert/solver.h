#pragma once
// Double-dummy search for the expert robots: every hand open, how many of the remaining tricks
// can North-South take against best defence? Cards are sets of deck indexes (bit i for card
// i, the game's suit blocks), so a position is four words and the trick in progress.

#include <array>
#include <cstdint>
#include <vector>

namespace larkspur::expert {

inline constexpr int SuitOf(int card) { return (card - 1) / 13 + 4; }
inline constexpr uint64_t SuitMask(int suit) {
  return suit >= 4 && suit <= 7 ? uint64_t{0x1FFF} << ((suit - 4) * 13 + 1) : 0;
}
inline constexpr bool IsNorthSouth(int seat) { return seat % 2 == 0; }

struct Position {
  std::array<uint64_t, 4> hands{};  // by seat; equal sizes once the trick in progress is done
  int trumps = -1;                  // suit code, or -1
  int leader = 0;                   // seat that led the trick in progress
  int played = 0;                   // cards already in the trick in progress (0..3)
  std::array<int, 4> trick{};       // those cards, in order of play
};

// The seat to play next.
inline int ToPlay(const Position& p) { return (p.leader + p.played) % 4; }
// Cards the seat to play may play: the follow-suit rule, trumping never forced.
uint64_t LegalCards(const Position& p);
// The position after the card is played (the trick is settled when it is the fourth);
// `nsWon` gains 1 when North-South take the settled trick.
Position Play(const Position& p, int card, int& nsWon);
// The seat winning the four cards led by `leader`.
int TrickWinner(const std::array<int, 4>& cards, int leader, int trumps);

class Solver {
 public:
  struct Limits {
    uint64_t nodes = UINT64_MAX;
  };

  explicit Solver(int tableBits = 15);
  // Tricks North-South take from here to the end, the trick in progress included, with best
  // play by all; -1 when the limits ran out first.
  int Tricks(const Position& p);
  // The same, the search starting from a guess at the answer (a close guess saves searches).
  int Tricks(const Position& p, int guess);
  // Can North-South take at least `need` of the tricks from here? 1 yes, 0 no, -1 when the
  // limits ran out first. One search at one threshold: far cheaper than the exact count.
  int AtLeast(const Position& p, int need);
  // Starts a new budget; the transposition table is kept (it depends on nothing else).
  void SetLimits(const Limits& limits);
  uint64_t Nodes() const { return nodes_; }
  bool Exhausted() const { return exhausted_; }
  // Forgets every entry at once (the table is stamped, not wiped).
  void ClearTable();

 public:
  // A trick start, as the table sees it: how many cards of each suit each seat holds, who
  // leads, and who holds each card still out, from the top of each suit down.
  struct Shape {
    uint64_t lengths = 0;              // 4 bits a seat a suit
    uint32_t context = 0;              // trumps and the leader
    std::array<uint32_t, 4> owners{};  // by suit: 2 bits a card, the lowest card lowest
  };

 private:
  // A bound proved for every position of its shape whose top `depth` cards of each suit lie
  // where they lay: the cards below those never mattered to the proof.
  struct Entry {
    uint64_t lengths = 0;
    std::array<uint32_t, 4> owners{};
    uint32_t stamp = 0;
    uint16_t depths = 0;  // 4 bits a suit
    uint8_t context = 0xFF;
    int8_t bound = 0;  // North-South take at least this (a lower bound) or at most (upper)
    uint8_t upper = 0;
    uint8_t best = 0xFF;  // the lead that proved it: suit, then its place from the top
    uint8_t left = 0;     // cards still out
  };
  static constexpr int kWays = 8;

  Shape ShapeOf() const;
  bool Reaches(int need, uint64_t& relevant);
  int Moves(int seat, int* out, int first) const;
  const Entry* Probe(const Shape& s, int need, int& first) const;
  void Store(const Shape& s, uint64_t relevant, bool upper, int bound, int best);
  bool OutOfBudget();

  std::vector<Entry> table_;
  uint64_t tableMask_;
  uint32_t stamp_ = 1;
  Position p_;
  uint64_t nodes_ = 0, budgetEnd_ = UINT64_MAX;
  bool exhausted_ = false;
};

// Exhaustive minimax without any speed-up: the reference the tests hold the solver to.
int BruteForceTricks(const Position& p);

}  // namespace larkspur::expert
