// The game where the double-dummy solver library is not installed. These run in a process of
// their own that is told the library is missing (tests/CMakeLists.txt); with it at hand they
// are skipped, the process having loaded it already.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

#include "app/events.h"
#include "app/menu_commands.h"
#include "app/robot_level.h"
#include "expert/dd_solver.h"
#include "expert/play.h"
#include "forms/forms.h"
#include "hand_fixture.h"
#include "tools/selfplay_run.h"

namespace larkspur::test {
namespace {

bool ToldMissing() {
  const char* name = std::getenv("LARKSPUR_DDS_LIBRARY");
  return name && std::string(name).find("missing") != std::string::npos;
}

const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::string& name) {
  for (const MenuEntry& e : entries) {
    if (e.Name == name) return &e;
    if (const MenuEntry* c = Find(e.Children, name)) return c;
  }
  return nullptr;
}

class WithoutSolverTest : public HandTest {
 protected:
  void SetUp() override {
    if (!ToldMissing()) GTEST_SKIP() << "runs where the library is missing";
    HandTest::SetUp();
  }
  void TearDown() override {
    robotLevels = {};
    handRecord = {};
    if (ToldMissing()) HandTest::TearDown();
  }
};

TEST_F(WithoutSolverTest, ExpertIsGreyedWithTheReasonAndClassicPlays) {
  ASSERT_FALSE(expert::OutsideSolverInstalled());
  ChooseRobotLevel(RobotLevel::Expert);  // as the settings may still say from another machine
  OfferExpertLevel();
  const MenuEntry* e = Find(FrmMain.Menus, "MnuExpert");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Enabled);
  EXPECT_EQ(e->Caption, "&Expert (needs the libdds0 package)");
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Classic);
  EXPECT_TRUE(Find(FrmMain.Menus, "MnuClassic")->Checked);
  // A key or a stale click cannot choose it either.
  DispatchEvent(MenuEvent("MnuExpert"));
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Classic);
}

TEST_F(WithoutSolverTest, TheExpertStillSolvesTheLastTricksAndLeavesTheRest) {
  // Our own search serves the short positions; a long one goes to the rules of thumb, with
  // no search that could take seconds.
  expert::SeatView v;
  v.seat = 0;
  v.trumps = 5;
  v.bids = {3, 3, 3, 3};
  std::mt19937_64 rng(5);
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  std::shuffle(deck.begin(), deck.end(), rng);
  for (int k = 0; k < 13; ++k) v.hand |= uint64_t{1} << deck[static_cast<size_t>(k)];
  const int fallback = std::countr_zero(v.hand);
  const expert::Decision whole = expert::ChooseCard(v, 1, {}, fallback);
  EXPECT_EQ(whole.samples, 0);
  EXPECT_EQ(whole.card, fallback);
  // Six tricks to go: seven of each hand's cards gone (the others' unseen cards among them).
  for (int k = 0; k < 7; ++k) {
    v.hand &= ~(uint64_t{1} << deck[static_cast<size_t>(k)]);
    v.played[0] |= uint64_t{1} << deck[static_cast<size_t>(k)];
    for (size_t s = 1; s < 4; ++s) v.played[s] |= uint64_t{1} << deck[13 * s + static_cast<size_t>(k)];
  }
  const expert::Decision late = expert::ChooseCard(v, 1, {}, std::countr_zero(v.hand));
  if (late.candidates >= 2) {
    EXPECT_GT(late.samples, 0);
  }
}

TEST(WithoutSolverSelfPlayTest, AnExpertGameStillPlaysToTheEnd) {
  if (!ToldMissing()) GTEST_SKIP() << "runs where the library is missing";
  selfplay::Options o;
  o.seed = 4;
  o.hands = 2;
  o.northSouth = o.westEast = RobotLevel::Expert;
  std::ostringstream out;
  const selfplay::Result r = selfplay::RunSelfPlay(o, [&](std::string_view line) { out << line; });
  EXPECT_EQ(r.hands, 2);
  EXPECT_EQ(r.errors, "");
}

}  // namespace
}  // namespace larkspur::test
