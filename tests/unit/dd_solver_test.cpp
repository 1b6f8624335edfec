#include "core/dd_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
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

}  // namespace
}  // namespace larkspur::test
