#include "expert/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hand_fixture.h"

namespace larkspur::test {
namespace {

using expert::Position;

uint64_t Set(const std::vector<std::string>& codes) {
  uint64_t s = 0;
  for (int16_t c : Cards(codes)) s |= uint64_t{1} << c;
  return s;
}

// An ending: the four hands by seat (South, West, North, East), trumps, the leader, the cards
// already led to the trick, and North-South's tricks with best play, worked out by hand.
struct Ending {
  const char* name;
  std::vector<std::vector<std::string>> hands;
  int trumps;
  int leader;
  std::vector<std::string> trick;
  int nsTricks;
};

Position Make(const Ending& e) {
  Position p;
  for (size_t s = 0; s < 4; ++s) p.hands[s] = Set(e.hands[s]);
  p.trumps = e.trumps;
  p.leader = e.leader;
  for (const std::string& c : e.trick) p.trick[static_cast<size_t>(p.played++)] = Card(c);
  return p;
}

TEST(ExpertSolverTest, HandSolvedEndings) {
  const std::vector<Ending> endings = {
      // One trick.
      {"HighestOfTheLedSuitWins", {{"2S"}, {"AS"}, {"KS"}, {"AH"}}, kClubs, kPlayer, {}, 0},
      {"SmallTrumpBeatsTheAce", {{"AS"}, {"2H"}, {"KS"}, {"3S"}}, kHearts, kPlayer, {}, 0},
      {"ThirdSuitAceNeverWins", {{"3D"}, {"AC"}, {"2D"}, {"AH"}}, kSpades, kPlayer, {}, 1},
      {"FourthPlaceMustFollowUnderTheRuff", {{"2D"}, {}, {}, {}}, kSpades, kWest, {"AD", "5S", "7S"}, 0},
      {"FourthPlaceVoidOverRuffs", {{"8S"}, {}, {}, {}}, kSpades, kWest, {"AD", "5S", "7S"}, 1},
      // Two tricks.
      {"CashingTwoTopHearts", {{"AH", "KH"}, {"3H", "4H"}, {"2D", "3D"}, {"2C", "3C"}}, kSpades, kPlayer, {}, 2},
      {"RuffOrBeRuffedSplitsTwo", {{"AH", "KH"}, {"2S", "3H"}, {"2D", "3D"}, {"2C", "3C"}}, kSpades, kWest, {}, 1},
      {"NoTrumpHeldLongCardWins", {{"AS", "2S"}, {"KS", "2H"}, {"3H", "4H"}, {"5H", "6H"}}, kClubs, kPlayer, {}, 2},
      {"WinnersInTwoSuits", {{"AD", "2C"}, {"3D", "3C"}, {"KD", "AC"}, {"4D", "4C"}}, kHearts, kPlayer, {}, 2},
      // Three tricks.
      {"FinesseThroughTheKing",
       {{"2S", "3S", "3H"}, {"KS", "4S", "4H"}, {"AS", "QS", "2H"}, {"5H", "6H", "7H"}},
       kDiamonds,
       kPlayer,
       {},
       2},
      {"KingBehindTheQueen",
       {{"2S", "3S", "3H"}, {"5H", "6H", "7H"}, {"AS", "QS", "2H"}, {"KS", "4S", "4H"}},
       kDiamonds,
       kPlayer,
       {},
       1},
      {"CrossRuffTakesAll",
       {{"2S", "3S", "AC"}, {"4D", "5D", "6D"}, {"2H", "3H", "AD"}, {"7D", "8D", "9D"}},
       kSpades,
       kNorth,
       {},
       3},
      {"DrawTrumpsThenCash",
       {{"AS", "KS", "2D"}, {"QS", "3D", "4D"}, {"AD", "KD", "QD"}, {"5D", "6D", "7D"}},
       kSpades,
       kPlayer,
       {},
       3},
  };
  expert::Solver solver;
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    const Position p = Make(e);
    EXPECT_EQ(expert::BruteForceTricks(p), e.nsTricks);
    EXPECT_EQ(solver.Tricks(p), e.nsTricks);
  }
}

// A random position: `tricks` tricks left for everyone, then 0 to 3 random legal cards of the
// next trick already played.
Position RandomPosition(std::mt19937_64& rng, int tricks) {
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  Position p;
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < tricks; ++k)
      p.hands[static_cast<size_t>(s)] |= uint64_t{1} << deck[static_cast<size_t>(s * tricks + k)];
  p.trumps = std::uniform_int_distribution<int>(4, 7)(rng);
  p.leader = std::uniform_int_distribution<int>(0, 3)(rng);
  const int already = std::uniform_int_distribution<int>(0, 3)(rng);
  for (int k = 0; k < already; ++k) {
    std::vector<int> legal;
    for (int c = 1; c <= 52; ++c)
      if (expert::LegalCards(p) & (uint64_t{1} << c)) legal.push_back(c);
    int won = 0;
    p = expert::Play(p, legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)], won);
  }
  return p;
}

TEST(ExpertSolverTest, AgreesWithBruteForceOnRandomPositions) {
  std::mt19937_64 rng(20240615);
  expert::Solver solver;  // one table for all: entries of one position must not leak into another
  for (int i = 0; i < 400; ++i) {
    const int tricks = 1 + i % 4;
    const Position p = RandomPosition(rng, tricks);
    ASSERT_EQ(solver.Tricks(p), expert::BruteForceTricks(p)) << "position " << i << " with " << tricks << " tricks";
  }
}

// Plain minimax, each trick start remembered by its exact cards: slower than the solver but
// fast enough for deeper positions than brute force reaches, and sharing none of its tricks.
int MemoTricks(const Position& p, std::map<std::array<uint64_t, 5>, int>& seen) {
  const uint64_t legal = expert::LegalCards(p);
  if (legal == 0) return 0;
  const std::array<uint64_t, 5> key = {p.hands[0], p.hands[1], p.hands[2], p.hands[3],
                                       static_cast<uint64_t>(p.leader)};
  if (p.played == 0)
    if (auto it = seen.find(key); it != seen.end()) return it->second;
  const bool maximise = expert::IsNorthSouth(expert::ToPlay(p));
  int best = maximise ? -1 : 99;
  for (uint64_t rest = legal; rest; rest &= rest - 1) {
    int nsWon = 0;
    const Position q = expert::Play(p, std::countr_zero(rest), nsWon);
    const int v = nsWon + MemoTricks(q, seen);
    best = maximise ? std::max(best, v) : std::min(best, v);
  }
  if (p.played == 0) seen[key] = best;
  return best;
}

TEST(ExpertSolverTest, AgreesWithAnExactReferenceOnDeeperPositions) {
  // The table's entries stand for every position alike in the cards their proofs rested on:
  // positions of five and six tricks, one table for all, are where a card wrongly left out of
  // such a proof would show.
  std::mt19937_64 rng(31337);
  expert::Solver solver(12);
  for (int i = 0; i < 40; ++i) {
    const int tricks = 5 + i % 2;
    Position p = RandomPosition(rng, tricks);
    if (i % 5 == 4) p.trumps = -1;
    std::map<std::array<uint64_t, 5>, int> seen;
    ASSERT_EQ(solver.Tricks(p), MemoTricks(p, seen)) << "position " << i << " with " << tricks << " tricks";
  }
}

TEST(ExpertSolverTest, AProofKeepsEveryCardItRestedOn) {
  // A table entry answers for every position whose cards lie alike from the lowest card its
  // proof rested on up, so each of those cards must be counted. A run of the mover's touching
  // cards is tried once, by its top card: a proof that every card fails stands only where the
  // whole run is the mover's, so the run's lowest card counts. The top trumps that take their
  // tricks whoever leads count too: elsewhere they may be split. Left out, an entry stored deep
  // in the search answers for a position it does not cover, and these deals (each on a fresh
  // table) come out a trick wrong. Counts from the exact reference, as libdds gives them.
  const std::vector<Ending> deals = {
      {"RunSouthLeadsNoTrumps",
       {{"5D", "9D", "AD", "5C", "KH", "4S"},
        {"TD", "QD", "2C", "9S", "QS", "KS"},
        {"2D", "JD", "KC", "2H", "TH", "2S"},
        {"4D", "8D", "9C", "5H", "7S", "TS"}},
       kNoTrumps,
       kPlayer,
       {},
       4},
      {"RunWestLeadsNoTrumps",
       {{"7D", "7C", "KC", "6S", "JS", "KS"},
        {"JD", "AD", "6C", "AC", "2H", "3H"},
        {"8D", "9D", "KD", "4C", "5S", "9S"},
        {"TD", "5C", "TC", "TH", "QH", "4S"}},
       kNoTrumps,
       kWest,
       {},
       2},
      {"TopTrumpsWestLeadsDiamonds",
       {{"2D", "6D", "7D", "AC", "JH", "KH"},
        {"4D", "KD", "2C", "8H", "9H", "QH"},
        {"JD", "QD", "5H", "7H", "3S", "QS"},
        {"9D", "AD", "8C", "4S", "8S", "AS"}},
       kDiamonds,
       kWest,
       {},
       3},
      {"TopTrumpsSouthLeadsSpades",
       {{"QD", "JC", "QC", "AC", "6H", "JS"},
        {"4D", "5C", "2S", "4S", "8S", "TS"},
        {"3C", "KC", "2H", "4H", "3S", "6S"},
        {"2D", "7D", "8D", "9D", "7C", "8H"}},
       kSpades,
       kPlayer,
       {},
       4},
      // The partner's winners, cashed after a lead to them, count by their own cards, not the
      // leader's. Eight tricks, past the exact reference's reach: libdds's count.
      {"PartnersWinnersSouthLeadsNoTrumps",
       {{"8D", "JD", "TC", "QC", "7H", "9H", "4S", "AS"},
        {"3D", "5D", "4C", "6H", "8H", "2S", "6S", "KS"},
        {"2D", "6D", "KD", "AD", "3C", "JH", "3S", "5S"},
        {"4D", "9D", "QD", "TH", "AH", "8S", "9S", "QS"}},
       kNoTrumps,
       kPlayer,
       {},
       5},
  };
  for (const Ending& e : deals) {
    SCOPED_TRACE(e.name);
    const Position p = Make(e);
    std::map<std::array<uint64_t, 5>, int> seen;
    if (e.hands[0].size() <= 6) {
      ASSERT_EQ(MemoTricks(p, seen), e.nsTricks);
    }
    expert::Solver solver;
    EXPECT_EQ(solver.Tricks(p), e.nsTricks);
  }
}

TEST(ExpertSolverTest, AGuessedStartChangesNothing) {
  // Guesses too low, right, too high and past the end; the table forgotten now and then, so
  // that stale entries must not answer.
  std::mt19937_64 rng(99);
  expert::Solver solver(10);
  for (int i = 0; i < 300; ++i) {
    const int tricks = 1 + i % 4;
    const Position p = RandomPosition(rng, tricks);
    const int truth = expert::BruteForceTricks(p);
    for (int guess : {0, truth - 1, truth, truth + 1, tricks, tricks + 1}) {
      if (i % 3 == 0) solver.ClearTable();
      ASSERT_EQ(solver.Tricks(p, std::max(guess, 0)), truth) << "position " << i << " guess " << guess;
    }
  }
}

TEST(ExpertSolverTest, StopsAtTheNodeLimit) {
  std::mt19937_64 rng(7);
  const Position p = RandomPosition(rng, 13);
  expert::Solver solver;
  solver.SetLimits({.nodes = 50});
  EXPECT_EQ(solver.Tricks(p), -1);
  EXPECT_TRUE(solver.Exhausted());
  EXPECT_LE(solver.Nodes(), 60u);

  solver.SetLimits({});
  const int full = solver.Tricks(p);
  EXPECT_GE(full, 0);
  EXPECT_LE(full, 13);
}

}  // namespace
}  // namespace larkspur::test
