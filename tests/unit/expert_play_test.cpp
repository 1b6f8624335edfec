#include "expert/play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <thread>
#include <vector>

#include "core/expert_robots.h"
#include "expert/bidding.h"
#include "expert/dd_solver.h"
#include "expert/solver.h"
#include "hand_fixture.h"
#include "tools/selfplay_run.h"

namespace larkspur::test {
namespace {

// A random deal played on at random for `tricks` tricks and `extra` cards of the next, kept
// both as the game's state (places, trick cards, the hand's record) and as the view of the
// seat to play.
struct Midgame {
  expert::Position position;
  expert::SeatView view;
  TrickRecord plays;
};

Midgame PlayOn(std::mt19937_64& rng, int tricks, int extra) {
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  Midgame m;
  expert::Position& p = m.position;
  for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
  p.trumps = std::uniform_int_distribution<int>(4, 7)(rng);
  p.leader = std::uniform_int_distribution<int>(0, 3)(rng);
  expert::SeatView& v = m.view;
  v.trumps = p.trumps;
  for (int s = 0; s < 4; ++s) v.bids[static_cast<size_t>(s)] = std::uniform_int_distribution<int>(1, 5)(rng);
  for (int k = 0; k < tricks * 4 + extra; ++k) {
    const int seat = expert::ToPlay(p);
    std::vector<int> legal;
    for (uint64_t r = expert::LegalCards(p); r; r &= r - 1) legal.push_back(std::countr_zero(r));
    const int card = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)];
    if (p.played > 0 && expert::SuitOf(card) != expert::SuitOf(p.trick[0]))
      v.voids[static_cast<size_t>(seat)] |= static_cast<uint8_t>(1u << (expert::SuitOf(p.trick[0]) - 4));
    v.played[static_cast<size_t>(seat)] |= uint64_t{1} << card;
    m.plays.Record(p.played + 1, static_cast<int16_t>(seat), static_cast<int16_t>(card),
                   static_cast<int16_t>(expert::SuitOf(card)));
    int nsWon = 0;
    const int before = p.played;
    p = expert::Play(p, card, nsWon);
    if (before == 3) ++v.tricksWon[static_cast<size_t>(p.leader)];
  }
  v.seat = expert::ToPlay(p);
  v.hand = p.hands[static_cast<size_t>(v.seat)];
  v.leader = p.leader;
  for (int k = 0; k < p.played; ++k) v.trick.push_back(p.trick[static_cast<size_t>(k)]);
  return m;
}

// The game's state to match: every card's place, the trick so far, bids and tricks won.
void Install(const Midgame& m) {
  for (int i = 1; i <= kDeckSize; ++i) {
    game.Cards[i].Place = kNoHand;
    for (int16_t s = 0; s < 4; ++s)
      if (m.position.hands[static_cast<size_t>(s)] & (uint64_t{1} << i)) game.Cards[i].Place = s;
  }
  game.Trumps = static_cast<int16_t>(m.view.trumps);
  game.Trick = m.plays;
  for (size_t s = 0; s < 4; ++s) {
    game.Bids[s] = static_cast<int16_t>(m.view.bids[s]);
    game.TricksWon[s] = static_cast<int16_t>(m.view.tricksWon[s]);
  }
}

// Few guesses: the tests pin what a choice rests on, not how good it is on average.
expert::Budget Quick() {
  expert::Budget b;
  b.samples = 6;
  b.earlySamples = 3;
  return b;
}

class ExpertPlayTest : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    expertBudget = Quick();
  }
  void TearDown() override {
    expertBudget = expert::Budget{};
    HandTest::TearDown();
  }
};

TEST_F(ExpertPlayTest, NeverPlaysAnIllegalCard) {
  std::mt19937_64 rng(31);
  int searched = 0;
  for (int i = 0; i < 200; ++i) {
    const Midgame m = PlayOn(rng, 3 + i % 10, i % 4);
    const uint64_t legal = expert::LegalFor(m.view);
    ASSERT_EQ(legal, expert::LegalCards(m.position));
    // The fallback offered is the lowest legal card; the search may replace it.
    const expert::Decision d =
        expert::ChooseCard(m.view, static_cast<uint64_t>(i), Quick(), std::countr_zero(legal));
    ASSERT_TRUE(legal & (uint64_t{1} << d.card)) << "position " << i << " played " << d.card;
    if (d.samples > 0) ++searched;
  }
  EXPECT_GT(searched, 100);  // most positions were searched, not left to the fallback
}

TEST_F(ExpertPlayTest, DecidesAlikeWhenOnlyHiddenCardsDiffer) {
  std::mt19937_64 rng(77);
  robotLevels = {RobotLevel::Expert, RobotLevel::Expert, 5};
  for (int i = 0; i < 24; ++i) {
    const Midgame a = PlayOn(rng, 4 + i % 6, i % 4);
    // Two other seats trade unplayed cards of one suit: nothing the seat can see changes.
    Midgame b = a;
    const int seat = a.view.seat, x = (seat + 1 + i % 3) % 4, y = (x + 1) % 4 == seat ? (x + 2) % 4 : (x + 1) % 4;
    bool swapped = false;
    for (int suit = 4; suit <= 7 && !swapped; ++suit) {
      const uint64_t hx = b.position.hands[static_cast<size_t>(x)] & expert::SuitMask(suit);
      const uint64_t hy = b.position.hands[static_cast<size_t>(y)] & expert::SuitMask(suit);
      if (!hx || !hy) continue;
      const uint64_t cx = hx & -hx, cy = hy & -hy;
      b.position.hands[static_cast<size_t>(x)] ^= cx | cy;
      b.position.hands[static_cast<size_t>(y)] ^= cx | cy;
      swapped = true;
    }
    if (!swapped) continue;
    handRecord.levels = robotLevels;
    Install(a);
    const int16_t position = static_cast<int16_t>(a.view.trick.size() + 1);
    const int16_t first = ExpertCard(static_cast<int16_t>(seat), position);
    Install(b);
    const int16_t second = ExpertCard(static_cast<int16_t>(seat), position);
    EXPECT_EQ(first, second) << "position " << i;
  }
  robotLevels = {};
}

TEST_F(ExpertPlayTest, SameSeedSameChoice) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20; ++i) {
    const Midgame m = PlayOn(rng, 5 + i % 5, i % 4);
    const int fallback = std::countr_zero(expert::LegalFor(m.view));
    EXPECT_EQ(expert::ChooseCard(m.view, 99, Quick(), fallback).card,
              expert::ChooseCard(m.view, 99, Quick(), fallback).card);
  }
}

TEST_F(ExpertPlayTest, EveryGuessIsSolvedFromTheFirstTrick) {
  // The whole deal unseen but one hand: every guess is still solved exactly for every card,
  // so the choice rests on all the guesses the budget names, none dropped or estimated.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  std::mt19937_64 rng(12);
  for (int i = 0; i < 6; ++i) {
    Midgame m = PlayOn(rng, 0, i % 4);
    for (size_t s = 0; s < 4; ++s)
      m.view.bids[s] = expert::RuleOfThumbTricks(m.position.hands[s] | m.view.played[s], m.view.trumps);
    const uint64_t legal = expert::LegalFor(m.view);
    const expert::Decision d = expert::ChooseCard(m.view, 7, Quick(), std::countr_zero(legal));
    ASSERT_TRUE(legal & (uint64_t{1} << d.card));
    if (d.candidates >= 2) {
      EXPECT_EQ(d.samples, Quick().earlySamples) << "position " << i;
    }
  }
}

TEST_F(ExpertPlayTest, TheWorkStopsByTheSolversOwnCount) {
  // Past the node limit the guesses stop once the fewest are solved: the count is the
  // solvers', the same every run, so the choice is too.
  std::mt19937_64 rng(8);
  expert::Budget b = Quick();
  b.samples = 10;
  b.nodes = 1;
  b.fewest = 2;
  for (int i = 0; i < 6; ++i) {
    const Midgame m = PlayOn(rng, 4 + i, i % 4);
    const int fallback = std::countr_zero(expert::LegalFor(m.view));
    const expert::Decision d = expert::ChooseCard(m.view, 5, b, fallback);
    if (d.candidates < 2) continue;
    EXPECT_EQ(d.samples, 2) << "position " << i;
    const expert::Decision again = expert::ChooseCard(m.view, 5, b, fallback);
    EXPECT_EQ(again.nodes, d.nodes) << "position " << i;
    EXPECT_EQ(again.card, d.card) << "position " << i;
  }
}

TEST_F(ExpertPlayTest, TheChoiceDependsOnTheSeatsViewAndSeedAlone) {
  // Whatever ran before (the solvers keep tables from call to call) and on whichever thread,
  // the same view and seed give the same card: nothing of the machine's enters the choice.
  std::mt19937_64 rng(41);
  std::vector<Midgame> ms;
  for (int i = 0; i < 10; ++i) ms.push_back(PlayOn(rng, 2 + i, i % 4));
  // A node limit that binds, so that the solvers' counts, not only their answers, must not
  // depend on what they solved before.
  expert::Budget b = Quick();
  b.nodes = 20'000;
  b.fewest = 2;
  auto choose = [&](size_t i) {
    const expert::Decision d = expert::ChooseCard(ms[i].view, 3, b, std::countr_zero(expert::LegalFor(ms[i].view)));
    return d.card * 1000 + d.samples;
  };
  std::vector<int> forward(ms.size()), backward(ms.size()), threaded(ms.size());
  for (size_t i = 0; i < ms.size(); ++i) forward[i] = choose(i);
  for (size_t i = ms.size(); i-- > 0;) backward[i] = choose(i);
  std::thread other([&] {
    for (size_t i = 0; i < ms.size(); i += 2) threaded[i] = choose(i);
  });
  for (size_t i = 1; i < ms.size(); i += 2) threaded[i] = choose(i);
  other.join();
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward, threaded);
}

TEST(ExpertThinksAheadTest, TheSameHandsWhenTheCardsAreWorkedOutOnTheThread) {
  // The window works each expert card out on a thread, ahead of its turn where it can: the
  // transcript must be the one the game's own stack gives.
  // Every card of West, North and East is worked out ahead: the first lead while the last bid
  // is shown, a trick's next lead while its last card and the sweep are; South, the human's
  // seat, is only ever worked out at its turn.
  auto run = [](bool ahead) {
    expertThinksAhead = ahead;
    expertBudget = Quick();
    thinkingTally = {};
    selfplay::Options o;
    o.seed = 21;
    o.hands = 1;
    o.northSouth = o.westEast = RobotLevel::Expert;
    std::string out;
    const selfplay::Result r = selfplay::RunSelfPlay(o, [&](std::string_view line) { out += line; });
    EXPECT_EQ(r.errors, "");
    if (ahead) {
      EXPECT_EQ(thinkingTally.ahead, 39);
      EXPECT_EQ(thinkingTally.atTurn, 13);
    }
    expertThinksAhead = false;
    expertBudget = expert::Budget{};
    return out;
  };
  const std::string own = run(false), ahead = run(true);
  EXPECT_GT(own.size(), 1000u);
  EXPECT_EQ(own, ahead);
}

TEST(ExpertBidTest, StrongerHandsBidMore) {
  auto bidFor = [](std::vector<std::string> codes, int partnerBid) {
    expert::SeatView v;
    v.seat = kNorth;
    v.trumps = kHearts;
    for (const std::string& c : codes) v.hand |= uint64_t{1} << Card(c);
    v.bids[kPlayer] = partnerBid;
    return expert::ChooseBid(v, 3);
  };
  const std::vector<std::string> weak = {"2D", "3D", "4D", "5C", "6C", "7C", "8C",
                                         "2S", "3S", "4S", "5S", "6S", "7S"};
  const std::vector<std::string> strong = {"AH", "KH", "QH", "JH", "TH", "AD", "KD",
                                           "AC", "KC", "AS", "KS", "2S", "3S"};
  for (int partner : {0, 2, 5}) {
    SCOPED_TRACE(partner);
    const int w = bidFor(weak, partner), s = bidFor(strong, partner);
    EXPECT_GE(w, 1);
    EXPECT_LE(s, 13);
    EXPECT_GE(s, w + 4);
  }
}

}  // namespace
}  // namespace larkspur::test
