#include "expert/dd_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace larkspur::test {
namespace {

using expert::Position;

// A random position of `tricks` tricks to go, up to three cards of the trick already down.
Position RandomPosition(std::mt19937_64& rng, int tricks, bool noTrumps) {
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  Position p;
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < tricks; ++k)
      p.hands[static_cast<size_t>(s)] |= uint64_t{1} << deck[static_cast<size_t>(s * tricks + k)];
  p.trumps = noTrumps ? -1 : std::uniform_int_distribution<int>(4, 7)(rng);
  p.leader = std::uniform_int_distribution<int>(0, 3)(rng);
  const int already = std::uniform_int_distribution<int>(0, 3)(rng);
  for (int k = 0; k < already; ++k) {
    std::vector<int> legal;
    for (uint64_t r = expert::LegalCards(p); r; r &= r - 1) legal.push_back(std::countr_zero(r));
    int won = 0;
    p = expert::Play(p, legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)], won);
  }
  return p;
}

TEST(DoubleDummyTest, BothSolversAgreeCardByCard) {
  // The two solvers meet at the crossover: on positions either could serve, every card's count
  // must be the same, whoever is to play, with or without trumps, mid-trick or not.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  std::mt19937_64 rng(2027);
  for (int i = 0; i < 120; ++i) {
    const int tricks = 3 + i % 6;
    const Position p = RandomPosition(rng, tricks, i % 7 == 3);
    const int own = expert::OwnSolverTricks(p), outside = expert::OutsideSolverTricks(p);
    ASSERT_EQ(own, outside) << "position " << i << " with " << tricks << " tricks";
    std::array<int8_t, 53> byCard{};
    ASSERT_TRUE(expert::CardTricks(p, byCard));
    for (uint64_t r = expert::LegalCards(p); r; r &= r - 1) {
      const int c = std::countr_zero(r);
      int won = 0;
      const Position q = expert::Play(p, c, won);
      ASSERT_EQ(byCard[static_cast<size_t>(c)], won + expert::OutsideSolverTricks(q))
          << "position " << i << " card " << c;
    }
  }
}

// The corpus: positions of 7 to 13 tricks to go, each with libdds's count after every legal
// card (bench/expert_bench corpus wrote it).
struct Solved {
  Position p;
  std::array<int8_t, 53> byCard{};
};

std::vector<Solved> Corpus() {
  std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/dd_positions.txt");
  std::vector<Solved> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Solved s;
    s.byCard.fill(-1);
    std::string trick, pair;
    for (auto& h : s.p.hands) f >> std::hex >> h;
    f >> std::dec >> s.p.trumps >> s.p.leader >> trick;
    if (trick != "-") {
      std::istringstream t(trick);
      for (std::string c; std::getline(t, c, ',');) s.p.trick[static_cast<size_t>(s.p.played++)] = std::stoi(c);
    }
    while (f >> pair) {
      const size_t colon = pair.find(':');
      s.byCard[static_cast<size_t>(std::stoi(pair.substr(0, colon)))] =
          static_cast<int8_t>(std::stoi(pair.substr(colon + 1)));
    }
    out.push_back(s);
  }
  return out;
}

int TricksToGo(const Position& p) {
  return (std::popcount(p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]) + p.played) / 4;
}

TEST(DoubleDummyTest, TheSolvedCorpusStandsCardByCard) {
  // Our own search checks the positions it finishes quickly, 7 and 8 tricks to go, one table
  // for all of them, as a decision uses it: an entry standing for positions its proof did not
  // cover gives a wrong count here. libdds, where it is loaded, checks every position.
  const std::vector<Solved> corpus = Corpus();
  ASSERT_GE(corpus.size(), 150u);
  expert::Solver solver(14);
  int own = 0;
  for (size_t i = 0; i < corpus.size(); ++i) {
    const Solved& s = corpus[i];
    const int left = TricksToGo(s.p);
    ASSERT_GE(left, 7);
    if (left <= 8) {
      ++own;
      for (uint64_t r = expert::LegalCards(s.p); r; r &= r - 1) {
        const int c = std::countr_zero(r);
        int won = 0;
        const Position q = expert::Play(s.p, c, won);
        ASSERT_EQ(won + solver.Tricks(q), s.byCard[static_cast<size_t>(c)]) << "line " << i << " card " << c;
      }
    }
    if (expert::OutsideSolverAvailable()) {
      std::array<int8_t, 53> byCard{};
      ASSERT_TRUE(expert::OutsideSolverCardTricks(s.p, byCard));
      ASSERT_EQ(byCard, s.byCard) << "line " << i;
    }
  }
  EXPECT_GE(own, 60);
}

TEST(DoubleDummyTest, OurSearchCountsTheSolvedDealsOfSevenAndEightTricks) {
  // Each deal twenty times over, every trump suit and leader, one table for all: positions
  // alike but for a few cards are where the table's record of which cards a proof rested on
  // must be right, and there a slip in it shows as a wrong count.
  std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/dd_deals.txt");
  expert::Solver solver(14);
  int deals = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Position p;
    for (auto& h : p.hands) f >> std::hex >> h;
    f >> std::dec;
    for (int t : {-1, 4, 5, 6, 7})
      for (int l = 0; l < 4; ++l) {
        int expected = -1;
        f >> expected;
        p.trumps = t;
        p.leader = l;
        ASSERT_EQ(solver.Tricks(p), expected) << "deal " << deals << " trumps " << t << " leader " << l;
      }
    ++deals;
  }
  EXPECT_GE(deals, 150);
}

}  // namespace
}  // namespace larkspur::test
