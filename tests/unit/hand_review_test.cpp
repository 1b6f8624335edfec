#include "core/hand_review.h"

#include <gtest/gtest.h>

#include <bit>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/dd_solver.h"

namespace larkspur::test {
namespace {

// A hand of the corpus (bench/review_corpus wrote it from libdds's play analysis) and what the
// analysis must find in it.
struct Solved {
  LoggedHand hand;
  HandAnalysis expected;
};

LoggedHand HandOf(const std::array<uint64_t, 4>& hands, int trumps, int leader, const std::vector<int>& cards) {
  LoggedHand h;
  for (int s = 0; s < 4; ++s)
    for (uint64_t r = hands[static_cast<size_t>(s)]; r; r &= r - 1)
      h.deal.seats[static_cast<size_t>(std::countr_zero(r))] = static_cast<int8_t>(s);
  h.deal.dealer = static_cast<int8_t>((leader + 3) % 4);
  h.trumps = static_cast<int16_t>(trumps);
  expert::Position p = DealtPosition(h);
  for (int c : cards) {
    h.plays.push_back({static_cast<int8_t>(expert::ToPlay(p)), static_cast<int8_t>(c)});
    int won = 0;
    p = expert::Play(p, c, won);
  }
  return h;
}

std::vector<Solved> Corpus() {
  std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/review_hands.txt");
  std::vector<Solved> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::array<uint64_t, 4> hands{};
    int trumps = 0, leader = 0, par = 0;
    std::string played, pair;
    for (auto& h : hands) f >> std::hex >> h;
    f >> std::dec >> trumps >> leader >> played >> par;
    std::vector<int> cards;
    std::istringstream t(played);
    for (std::string c; std::getline(t, c, ',');) cards.push_back(std::stoi(c));
    Solved s{HandOf(hands, trumps, leader, cards), {}};
    s.expected.parNorthSouth = static_cast<int8_t>(par);
    while (f >> pair) {
      const size_t colon = pair.find(':');
      CardAnalysis& c = s.expected.cards[static_cast<size_t>(s.expected.cardsDone++)];
      c.before = static_cast<int8_t>(std::stoi(pair.substr(0, colon)));
      c.after = static_cast<int8_t>(std::stoi(pair.substr(colon + 1)));
    }
    out.push_back(s);
  }
  return out;
}

std::string Show(const HandAnalysis& a) {
  std::string s = "par " + std::to_string(a.parNorthSouth) + ":";
  for (int i = 0; i < a.cardsDone; ++i)
    s += " " + std::to_string(a.cards[static_cast<size_t>(i)].before) + ":" +
         std::to_string(a.cards[static_cast<size_t>(i)].after);
  return s;
}

TEST(HandReviewTest, AgreesWithTheIndependentSolveOnTheCorpus) {
  // Every card of every hand: both solvers the review uses (libdds for the long positions,
  // ours for the last six tricks) against libdds's own play analysis, reached by another road.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  const std::vector<Solved> corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  for (size_t i = 0; i < corpus.size(); ++i) {
    ASSERT_EQ(corpus[i].expected.cardsDone, 52) << "corpus hand " << i + 1;
    const HandAnalysis a = AnalyseHand(corpus[i].hand);
    EXPECT_EQ(Show(a), Show(corpus[i].expected)) << "corpus hand " << i + 1;
    EXPECT_EQ(a, corpus[i].expected) << "corpus hand " << i + 1;
    // One card alone, as the self-play transcript asks for it, is the same.
    for (size_t k : {0u, 13u, 31u, 51u}) EXPECT_EQ(AnalyseCard(corpus[i].hand, k), a.cards[k]) << i + 1 << " " << k;
  }
}

}  // namespace
}  // namespace larkspur::test
