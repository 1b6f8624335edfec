#include "core/driver.h"

#include <string_view>

#include "app/menu_commands.h"

#include "flow_fixture.h"

namespace larkspur::flowtest {
namespace {

// Where the game's stack stands when each hand's deal is complete, and what the hands did.
struct HandWatch : Recorder {
  void Dealt() override {
    Recorder::Dealt();
    char probe = 0;
    dealtAt.push_back(reinterpret_cast<uintptr_t>(&probe));
    panelOpenAtDeal.push_back(FrmMain.FramBids.Visible);
    humanMayPlayAtDeal.push_back(IsYes(game.HumanMayPlay));
    tricksBefore.push_back(tricks);
    bidsBefore.push_back(bidders.size());
    playsBefore.push_back(players.size());
  }
  std::vector<uintptr_t> dealtAt;
  std::vector<bool> panelOpenAtDeal, humanMayPlayAtDeal;
  std::vector<int> tricksBefore;
  std::vector<size_t> bidsBefore, playsBefore;
};

struct Interruption {
  const char* name;
  int16_t dealer;        // of the first hand
  int64_t at;            // virtual time of the command
  const char* command;   // the menu command's name
  int deals, hands;      // completed deals and scored hands when the program ends
  bool firstHandPlayed;  // the first hand had begun its play
  bool slowBid = false;  // the human is still thinking while the bid panel is up
};

class DriverTest : public FlowTest, public ::testing::WithParamInterface<Interruption> {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    observer = &watch;
    // The first scored hand ends the run: "Save and Exit"; "Yes Exit" to the exit question.
    p.dialog_policy = [] { return MFormDeluxe.Label3.Caption == "   Scores" ? int16_t{1} : int16_t{0}; };
    // The human answers at once, so a scripted command comes at its own time. A slow bidder
    // leaves the bid to the idle policy, which answers only once no command is scheduled.
    p.on_wait = [this](int64_t deadline) {
      if (deadline != kNoDeadline || p.HasPendingEvents()) return;
      if (FrmMain.FramBids.Visible) {
        if (!slowBid) p.Post(BidClick(humanBid));
      } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) p.Post(CardClick(LowestLegal()));
    };
  }
  // Deals through the menu, as the window would, and runs until the program ends.
  void Run() {
    p.Post(MenuEvent("MnuNew"));
    RunDriver();
  }
  HandWatch watch;
  bool slowBid = false;
};

// One clean hand: where a hand's deal leaves the stack.
TEST_F(DriverTest, OneHandFromTheMenuToSaveAndExit) {
  NextDealer(1);
  Run();
  EXPECT_EQ(watch.deals, 1);
  EXPECT_EQ(watch.tricks, 13);
  EXPECT_EQ(watch.hands, 1);
  EXPECT_FALSE(HandRunning());
  EXPECT_EQ(ReadFile("SaveGame.dat").substr(ReadFile("SaveGame.dat").size() - 8), "#TRUE#\r\n");
}

TEST_P(DriverTest, CommandDuringAHandAbandonsIt) {
  const Interruption& r = GetParam();
  NextDealer(r.dealer);
  uintptr_t reference = 0;
  {
    // The same first hand run to its end gives the stack a clean hand's deal leaves.
    DriverTest::TearDown();
    DriverTest::SetUp();
    NextDealer(r.dealer);
    Run();
    ASSERT_EQ(watch.dealtAt.size(), 1u);
    reference = watch.dealtAt[0];
    DriverTest::TearDown();
    DriverTest::SetUp();
    watch = HandWatch{};
    NextDealer(r.dealer);
  }
  slowBid = r.slowBid;
  p.ScheduleAt(p.Now() + r.at, MenuEvent(r.command));
  Run();
  EXPECT_EQ(watch.deals, r.deals);
  EXPECT_EQ(watch.hands, r.hands) << "the abandoned hand is never scored";
  for (uintptr_t at : watch.dealtAt) EXPECT_EQ(at, reference) << "every hand starts from the driver";
  for (bool open : watch.panelOpenAtDeal) EXPECT_FALSE(open) << "the bid panel is never left open over a deal";
  for (bool may : watch.humanMayPlayAtDeal) EXPECT_FALSE(may);
  if (std::string_view(r.command) != "MnuExit") {
    // The new hand plays all its tricks; the old one's stop where it was.
    ASSERT_EQ(watch.tricksBefore.size(), static_cast<size_t>(r.deals));
    const int oldTricks = watch.tricksBefore.back();
    EXPECT_EQ(watch.tricks - oldTricks, 13);
    EXPECT_LT(oldTricks, 13);
    EXPECT_EQ(watch.playsBefore.back() > 0, r.firstHandPlayed);
    EXPECT_EQ(watch.bidders.size() - watch.bidsBefore.back(), 4u);
    if (r.slowBid) {
      EXPECT_EQ(watch.bidsBefore.back(), 0u) << "the command came while the human's bid was awaited";
    }
  } else {
    EXPECT_LT(watch.tricks, 13);
    ASSERT_FALSE(watch.dialogs.empty());
    EXPECT_EQ(watch.dialogs.back().title, "Really Exit?");
  }
  EXPECT_FALSE(HandRunning());
}

// The deal runs from 0 to 2600 ms; four bids of 2.5 s follow; then the tricks. Dealer North:
// East leads from 12600 to 13600, the human plays, West and North follow, and the sweep runs
// from 15750 to 16750. (The human bidding first, dealer East, opens the bid panel at 2600 and,
// bidding slowly, still has it open when the New Game comes.)
INSTANTIATE_TEST_SUITE_P(
    Rows, DriverTest,
    ::testing::Values(Interruption{"NewGameDuringTheDeal", 1, 1000, "MnuNew", 1, 1, false},
                      Interruption{"NewGameWhileTheHumanBids", 3, 4000, "MnuNew", 2, 1, false, true},
                      Interruption{"LoadDuringTheBidding", 0, 6000, "MnuLoad", 2, 1, false},
                      Interruption{"NewGameDuringARobotsCard", 2, 13000, "MnuNew", 2, 1, false},
                      Interruption{"NewGameDuringTheSweep", 2, 16500, "MnuNew", 2, 1, true},
                      Interruption{"NewGameDuringTheSecondTrick", 2, 18000, "MnuNew", 2, 1, true},
                      Interruption{"ExitDuringATrick", 2, 13000, "MnuExit", 1, 0, true}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

// A flash ends with the information line hidden. A new game started after one (here during
// the sound of East's card, at 13300) deals with the line shown: the deal's and the bidding's
// messages are seen.
TEST_F(DriverTest, TheNextDealSpeaksInTheLineAfterAFlash) {
  NextDealer(2);
  p.ScheduleAt(p.Now() + 13300, MenuEvent("MnuNew"));
  struct Seen {
    std::string caption;
    bool visible;
  };
  std::vector<Seen> seen;
  const auto answer = p.on_wait;
  p.on_wait = [&](int64_t deadline) {
    const std::string& c = FrmMain.LblInfo.Caption;
    if (p.Now() > 13300 && (c.ends_with(" is dealing. ") || c.ends_with(" deciding what to bid") ||
                            c.ends_with(" please make your bid")))
      seen.push_back({c, FrmMain.LblInfo.Visible});
    answer(deadline);
  };
  Run();
  ASSERT_EQ(watch.deals, 2);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().caption, "Ed is dealing. ");
  for (const Seen& s : seen) EXPECT_TRUE(s.visible) << s.caption;
}

TEST_F(DriverTest, CarryOnLetsTheHandFinish) {
  NextDealer(2);
  p.dialog_policy = [] { return int16_t{1}; };  // "Carry On", then "Save and Exit"
  p.ScheduleAt(16000, MenuEvent("MnuExit"));
  Run();
  EXPECT_EQ(watch.deals, 1);
  EXPECT_EQ(watch.tricks, 13);
  EXPECT_EQ(watch.hands, 1);
  ASSERT_EQ(watch.dialogs.size(), 2u);
  EXPECT_EQ(watch.dialogs[0].title, "Really Exit?");
  EXPECT_EQ(watch.dialogs[1].title, "Scores");
}

TEST_F(DriverTest, ManyHandsInConstantStack) {
  // "Next Hand" and "New Game" until 60 hands are scored, then out.
  p.dialog_policy = [this] { return watch.hands >= 60 ? int16_t{1} : int16_t{0}; };
  Run();
  EXPECT_EQ(watch.hands, 60);
  ASSERT_EQ(watch.dealtAt.size(), 60u);
  for (uintptr_t at : watch.dealtAt) EXPECT_EQ(at, watch.dealtAt[0]);
  EXPECT_TRUE(p.message_boxes.empty());
}

}  // namespace
}  // namespace larkspur::flowtest
