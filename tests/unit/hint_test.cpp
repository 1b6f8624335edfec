#include "app/hint.h"

#include <cstdlib>
#include <string>

#include "app/accessible_text.h"
#include "app/menu_commands.h"
#include "app/spoken_news.h"
#include "core/driver.h"
#include "core/expert_robots.h"
#include "core/hand_log.h"
#include "expert/dd_solver.h"
#include "flow_fixture.h"

namespace larkspur::flowtest {
namespace {

// A whole hand, North and South at the expert's level (South's bids read as an expert's),
// West and East the classic robots; the expert's guesses few, to keep it quick.
class HintTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    robotLevels = {RobotLevel::Expert, RobotLevel::Classic, 7};
    expertBudget = expert::Budget{4, 2, 10, 0, 2};
    p.dialog_policy = [] { return MFormDeluxe.Label3.Caption == "   Scores" ? int16_t{1} : int16_t{0}; };
  }
  void TearDown() override {
    robotLevels = {};
    expertBudget = {};
    FlowTest::TearDown();
  }
  void PlayHand() {
    NextDealer(1);
    p.Post(MenuEvent("MnuNew"));
    RunDriver();
    ASSERT_EQ(rec.hands, 1);
    hand = *LatestHand();
  }
  static int16_t Position() { return static_cast<int16_t>((kPlayer - game.Leader + 4) % 4 + 1); }
  static bool Turn() { return IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed); }

  LoggedHand hand;
};

// A player who asks for a hint at every bid and card and takes it plays the hand the expert
// plays in South's seat (self-play's expert South), card for card: so the hint is the expert's
// own choice, and asking for it changes nothing the robots choose. The hint itself plays
// nothing: the turn stays open until the player's own click, and it is gone once the turn is.
TEST_F(HintTest, FollowingEveryHintPlaysTheExpertsHand) {
  ChooseShowHints(true);
  bool asked = false;
  int hints = 0;
  p.on_wait = [&](int64_t deadline) {
    if (deadline != kNoDeadline) {
      if (!Turn() && !FrmMain.FramBids.Visible) {
        EXPECT_EQ(FrmMain.HintCard, 0) << "a hint lasts its turn";
        EXPECT_FALSE(FrmMain.LblNote.Visible);
      }
      return;
    }
    if (p.HasPendingEvents()) return;
    const bool bidding = FrmMain.FramBids.Visible;
    if (!bidding && !Turn()) return;
    if (!asked) {
      asked = true;
      p.Post(MenuEvent("MnuHint"));
      return;
    }
    asked = false;
    ++hints;
    ASSERT_TRUE(FrmMain.LblNote.Visible);
    const std::string& line = FrmMain.LblNote.Caption;
    if (bidding) {
      EXPECT_EQ(game.Bids[kPlayer], 0) << "nothing bid for the player";
      EXPECT_EQ(FrmMain.HintCard, 0);
      ASSERT_EQ(line.rfind("Hint: bid ", 0), 0u) << line;
      p.Post(BidClick(static_cast<int16_t>(std::stoi(line.substr(10)))));
      return;
    }
    EXPECT_TRUE(Turn()) << "nothing played for the player";
    const int16_t card = FrmMain.HintCard;
    ASSERT_GT(card, 0);
    EXPECT_EQ(game.Cards[card].Place, kPlayer);
    EXPECT_EQ(line, "Hint: " + CardSpokenName(card));
    p.Post(CardClick(card));
  };
  PlayHand();
  EXPECT_EQ(hints, 14);
  const LoggedHand hinted = hand;

  // The same deal with South played by the expert itself.
  TearDown();
  SetUp();
  rec = Recorder{};
  p.Reseed(1);
  p.SetClock(0);
  p.on_wait = [](int64_t deadline) {
    if (deadline != kNoDeadline) return;
    if (FrmMain.FramBids.Visible) platform().Post(BidClick(ExpertBid(kPlayer)));
    else if (Turn()) platform().Post(CardClick(ExpertCard(kPlayer, Position())));
  };
  PlayHand();
  EXPECT_EQ(hinted, hand);
}

// Off until chosen, the entry greyed; asked for while off, nothing; taken away, the hint goes.
TEST_F(HintTest, OffByDefaultGreyedAndTakenAwayWithTheChoice) {
  auto entry = [](const char* name) {
    std::function<const MenuEntry*(const std::vector<MenuEntry>&)> find = [&](const std::vector<MenuEntry>& es) {
      for (const MenuEntry& e : es) {
        if (e.Name == name) return &e;
        if (const MenuEntry* c = find(e.Children)) return c;
      }
      return static_cast<const MenuEntry*>(nullptr);
    };
    return find(FrmMain.Menus);
  };
  ASSERT_NE(entry("MnuShowHints"), nullptr);
  ASSERT_NE(entry("MnuHint"), nullptr);
  EXPECT_FALSE(entry("MnuShowHints")->Checked);
  EXPECT_TRUE(entry("MnuShowHints")->Checkable);
  EXPECT_FALSE(entry("MnuHint")->Enabled);
  EXPECT_EQ(entry("MnuHint")->Shortcut, "Ctrl+H");

  int step = 0;
  std::string hintLine;
  p.on_wait = [&](int64_t deadline) {
    if (deadline != kNoDeadline || p.HasPendingEvents() || !Turn()) return;
    switch (step++) {
      case 0: p.Post(MenuEvent("MnuHint")); return;  // while off
      case 1:
        EXPECT_FALSE(FrmMain.LblNote.Visible);
        EXPECT_EQ(FrmMain.HintCard, 0);
        p.Post(MenuEvent("MnuShowHints"));
        p.Post(MenuEvent("MnuHint"));
        return;
      case 2:
        EXPECT_TRUE(entry("MnuHint")->Enabled);
        EXPECT_TRUE(FrmMain.LblNote.Visible);
        EXPECT_GT(FrmMain.HintCard, 0);
        hintLine = FrmMain.LblNote.Caption;
        FrmMain.Visible = true;
        (void)TakeSpokenNews();
        p.Post(MenuEvent("MnuHint"));  // asked again: said again
        return;
      case 3:
        EXPECT_EQ(TakeSpokenNews(), std::vector<std::string>{hintLine});
        p.Post(MenuEvent("MnuShowHints"));  // off again
        return;
      case 4:
        EXPECT_FALSE(entry("MnuHint")->Enabled);
        EXPECT_FALSE(FrmMain.LblNote.Visible);
        EXPECT_EQ(FrmMain.HintCard, 0);
        p.Post(CardClick(LowestLegal()));
        return;
      default: p.Post(CardClick(LowestLegal()));
    }
  };
  PlayHand();
  EXPECT_GT(step, 5);
}

bool ToldMissing() {
  const char* name = std::getenv("LARKSPUR_DDS_LIBRARY");
  return name && std::string(name).find("missing") != std::string::npos;
}

// Where libdds is missing, the card's hint says what it needs while more than six tricks are
// to go (the expert would leave them to the rules of thumb); the last six the expert solves
// itself, and the bid needs no solver: those are given.
class WithoutSolverHintTest : public HintTest {
 protected:
  void SetUp() override {
    if (!ToldMissing()) GTEST_SKIP() << "runs where the library is missing";
    HintTest::SetUp();
  }
  void TearDown() override {
    if (ToldMissing()) HintTest::TearDown();
  }
};

TEST_F(WithoutSolverHintTest, TheCardsHintSaysTheSolverIsMissing) {
  ASSERT_FALSE(expert::OutsideSolverAvailable());
  ChooseShowHints(true);
  std::string bidLine, cardLine, lateLine;
  bool asked = false;
  p.on_wait = [&](int64_t deadline) {
    if (deadline != kNoDeadline || p.HasPendingEvents()) return;
    const bool bidding = FrmMain.FramBids.Visible;
    if (!bidding && !Turn()) return;
    if (!asked) {
      asked = true;
      p.Post(MenuEvent("MnuHint"));
      return;
    }
    asked = false;
    if (bidding) {
      if (bidLine.empty()) bidLine = FrmMain.LblNote.Caption;
      p.Post(BidClick(3));
    } else {
      if (cardLine.empty()) cardLine = FrmMain.LblNote.Caption;
      if (game.TrickCount == 8) lateLine = FrmMain.LblNote.Caption;
      EXPECT_EQ(FrmMain.HintCard != 0, game.TrickCount >= 8);
      p.Post(CardClick(LowestLegal()));
    }
  };
  PlayHand();
  EXPECT_EQ(bidLine.rfind("Hint: bid ", 0), 0u) << bidLine;
  EXPECT_EQ(cardLine, "Hint: needs the libdds0 package");
  EXPECT_EQ(lateLine.rfind("Hint: ", 0), 0u);
  EXPECT_NE(lateLine, cardLine);
}

}  // namespace
}  // namespace larkspur::flowtest
