// The corpus the hand review is checked against (tests/data/review_hands.txt): random deals,
// each played out by random legal cards (so that many cards cost tricks), and for every card
// the tricks its side takes in the whole hand with best play just before and just after it,
// from libdds's AnalysePlayPBN. Offline only: the game never links libdds.
//
//   build/bench/review_corpus [--hands N] [--seed S] > tests/data/review_hands.txt
//
// Independent of the review it checks: the deal goes to libdds as PBN text made here, not
// through the game's conversion to libdds's binary form, and the numbers come from libdds's
// play analysis, not from the per-card scores (SolveBoard) nor our own search the review uses.

#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "expert/solver.h"

using namespace larkspur::expert;

namespace {

// Trumps by dealer, as the game fixes them: Hearts, Diamonds, Clubs, Spades as the deal passes.
constexpr int kTrumpsOf[4] = {6, 4, 5, 7};

// Our suits 4 diamonds, 5 clubs, 6 hearts, 7 spades; PBN's letters and libdds's trump numbers.
char SuitLetter(int suit) { return "DCHS"[suit - 4]; }
int DdsTrump(int suit) { return static_cast<int>(std::string("SHDC").find(SuitLetter(suit))); }
char RankLetter(int card) { return "23456789TJQKA"[(card - 1) % 13]; }

// "N:" then North, East, South, West, each spades.hearts.diamonds.clubs from the top down.
std::string Pbn(const std::array<uint64_t, 4>& hands) {
  std::string s = "N:";
  for (int seat : {2, 3, 0, 1}) {  // our seats 0 South, 1 West, 2 North, 3 East
    if (s.size() > 2) s += ' ';
    for (int suit : {7, 6, 4, 5}) {
      if (suit != 7) s += '.';
      for (int c = (suit - 4) * 13 + 13; c > (suit - 4) * 13; --c)
        if ((hands[static_cast<size_t>(seat)] >> c) & 1) s += RankLetter(c);
    }
  }
  return s;
}

int PbnSeat(int seat) { return (seat + 2) % 4; }  // PBN's first: 0 North .. 3 West

}  // namespace

int main(int argc, char** argv) {
  int count = 8;
  uint64_t seed = 23;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--hands") count = std::atoi(argv[i + 1]);
    else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  SetResources(200, 1);
  std::mt19937_64 rng(seed);
  std::printf(
      "# south west north east (hex card sets) trumps leader, the 52 cards played in order, North-South's\n"
      "# tricks from the deal, then for each card the tricks of its side in the whole hand with best\n"
      "# play just before and just after it (before:after); made by build/bench/review_corpus --hands %d --seed "
      "%llu\n",
      count, static_cast<unsigned long long>(seed));
  for (int h = 0; h < count; ++h) {
    std::vector<int> deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    Position p;
    for (size_t i = 0; i < 52; ++i) p.hands[i / 13] |= uint64_t{1} << deck[i];
    const int dealer = h % 4;
    p.trumps = kTrumpsOf[dealer];
    p.leader = (dealer + 1) % 4;
    const std::array<uint64_t, 4> dealt = p.hands;

    dealPBN d{};
    d.trump = DdsTrump(p.trumps);
    d.first = PbnSeat(p.leader);
    const std::string text = Pbn(dealt);
    std::snprintf(d.remainCards, sizeof d.remainCards, "%s", text.c_str());
    playTracePBN trace{};
    trace.number = 52;
    std::vector<int> plays;
    std::vector<int> seats;
    for (size_t k = 0; k < 52; ++k) {
      const uint64_t legal = LegalCards(p);
      int pick = std::uniform_int_distribution<int>(0, std::popcount(legal) - 1)(rng);
      uint64_t r = legal;
      while (pick-- > 0) r &= r - 1;
      const int c = std::countr_zero(r);
      seats.push_back(ToPlay(p));
      plays.push_back(c);
      trace.cards[2 * k] = SuitLetter(SuitOf(c));
      trace.cards[2 * k + 1] = RankLetter(c);
      int won = 0;
      p = Play(p, c, won);
    }
    solvedPlay solved{};
    const int rc = AnalysePlayPBN(d, trace, &solved, 0);
    if (rc != RETURN_NO_FAULT || solved.number < 49) {
      std::fprintf(stderr, "review_corpus: libdds says %d (%d values) on hand %d\n", rc, solved.number, h + 1);
      std::fflush(nullptr);
      std::_Exit(1);
    }
    // libdds stops once the last trick is forced (its value is the one before it), and counts
    // for declarer, the seat to the right of the opening leader.
    for (int k = solved.number; k < 53; ++k) solved.tricks[k] = solved.tricks[solved.number - 1];
    const bool declarerNS = IsNorthSouth((dealer + 1 + 3) % 4);
    auto forSide = [&](int seat, int declarers) {
      return IsNorthSouth(seat) == declarerNS ? declarers : 13 - declarers;
    };
    std::printf("%llx %llx %llx %llx %d %d ", static_cast<unsigned long long>(dealt[0]),
                static_cast<unsigned long long>(dealt[1]), static_cast<unsigned long long>(dealt[2]),
                static_cast<unsigned long long>(dealt[3]), kTrumpsOf[dealer], (dealer + 1) % 4);
    for (size_t k = 0; k < 52; ++k) std::printf("%s%d", k ? "," : "", plays[k]);
    std::printf(" %d", forSide(0, solved.tricks[0]));
    for (size_t k = 0; k < 52; ++k)
      std::printf(" %d:%d", forSide(seats[k], solved.tricks[k]), forSide(seats[k], solved.tricks[k + 1]));
    std::printf("\n");
  }
  // libdds 2.9 crashes in its own unload handler: leave before it runs.
  std::fflush(nullptr);
  std::_Exit(0);
}
