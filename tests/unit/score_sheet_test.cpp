/*
 * Plays hands through the real deal and menu procedures and checks the score sheet that results:
 * its rows, the form that shows them and ScoreSheet.dat. The fixture's `p` takes the user's place:
 * dialog_policy answers dialogs, and idle_policy is called when the game waits for input, where
 * throwing StopHere freezes a hand half played. The flow tests share the global game, handLog and
 * frmScoreSheet, so a test that loads a game first clears what is in memory. The last test needs
 * none of this and checks the file's text alone.
 */
#include "core/score_sheet.h"

#include "app/commands.h"
#include "app/score_sheet.h"
#include "app/startup.h"
#include "core/bidding_round.h"
#include "core/deal_number.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/scoring.h"
#include "flow_fixture.h"
#include "forms/program_end.h"
#include "forms/score_sheet_form.h"
#include "storage/data_files.h"

namespace larkspur::flowtest {
namespace {

class ScoreSheetTest : public FlowTest {
 protected:
  // Two hands of a new game, the second left by "Save and Exit".
  void PlayTwoHandsAndSave() {
    int dialogs = 0;
    // Button 0 at the end of the first hand goes on to the next one; button 1 at the second saves
    // and leaves, which is why the second DealNewRound throws.
    p.dialog_policy = [&dialogs] { return static_cast<int16_t>(++dialogs == 1 ? 0 : 1); };
    DealNewRound();
    ASSERT_TRUE(TakeDealAfterHand());
    EXPECT_THROW(DealNewRound(), ProgramEnding);
    // The lambda refers to the local `dialogs`, so a policy left in place after the return would
    // use a dead variable.
    p.dialog_policy = nullptr;
  }
  // What the program holds after it ends and starts again: nothing of the game in memory.
  void ForgetTheGame() {
    // Sheet and totals are both wiped, so rows that match after a load can only have come from the
    // files.
    NewScoreSheet();
    game.OurPoints = 0;
    game.TheirPoints = 0;
    game.GameOn = kNo;
  }
};

TEST_F(ScoreSheetTest, TwoHandsGiveTwoRowsWithTheirDealsBidsTricksAndScores) {
  PlayTwoHandsAndSave();
  const std::vector<ScoreSheetRow> rows = ScoreSheetRows();
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(handLog.hands.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const LoggedHand& h = handLog.hands[i];
    const ScoreSheetRow& r = rows[i];
    EXPECT_EQ(r.hand, static_cast<int16_t>(i + 1));
    EXPECT_EQ(r.deal, DealNumberText(*NumberOfDeal(h.deal)));
    EXPECT_EQ(r.trumps, TrumpsOfDealer(h.deal.dealer));
    EXPECT_EQ(r.bids, h.bids);
    EXPECT_EQ(r.tricks, h.tricks);
    EXPECT_EQ(r.ourScore, h.ourScore);
    EXPECT_EQ(r.theirTotal, h.theirTotal);
  }
  EXPECT_EQ(rows[1].ourTotal, AddPoints(rows[0].ourTotal, rows[1].ourScore));
  EXPECT_EQ(rows[1].ourTotal, game.OurPoints);
  EXPECT_EQ(rows[1].theirTotal, game.TheirPoints);
  // Seats are numbered 0 to 3 and wrap: after dealer 3 comes dealer 0.
  EXPECT_EQ(handLog.hands[1].deal.dealer, (handLog.hands[0].deal.dealer + 1) % 4) << "the deal passes on";

  MnuScoreSheet_Click();
  const ScoreSheetForm& f = frmScoreSheet;
  EXPECT_TRUE(f.Visible);
  // Columns used in these tests: 0 hand, 1 dealer, 2 trumps, 3 to 6 the bids by seat, 12 their
  // total and 13 the deal.
  ASSERT_EQ(f.Headers.size(), 14u);
  EXPECT_EQ(f.Headers[3], "Pat bid");
  EXPECT_EQ(f.Headers[4], "Wes bid");
  EXPECT_EQ(f.Headers[13], "Deal");
  ASSERT_EQ(f.Cells.size(), 2u);
  EXPECT_EQ(f.Cells[0][0], "1");
  EXPECT_EQ(f.Cells[0][13], rows[0].deal);
  EXPECT_EQ(f.Cells[0][1], SeatName(handLog.hands[0].deal.dealer));
  EXPECT_EQ(f.Cells[1][12], std::to_string(game.TheirPoints));
  ASSERT_EQ(f.RowTexts.size(), 2u);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(f.RowTexts[0].rfind("Hand 1, deal " + rows[0].deal + ", ", 0), 0u) << f.RowTexts[0];
  EXPECT_EQ(f.Note, "");
  ScoreSheet_Close();
  EXPECT_FALSE(f.Visible);
}

TEST_F(ScoreSheetTest, AnOpenSheetFollowsTheGameAndShowsTheHandInPlay) {
  MnuScoreSheet_Click();
  EXPECT_TRUE(frmScoreSheet.Cells.empty());
  EXPECT_EQ(frmScoreSheet.Note, kNoHandYet);
  // The first wait for input in this hand is the player's bid, so the throw leaves the hand logged
  // with its bidding unfinished.
  p.idle_policy = []() -> std::optional<GameEvent> { throw StopHere{}; };
  EXPECT_THROW(DealNewRound(), StopHere);
  ASSERT_EQ(frmScoreSheet.Cells.size(), 1u);
  EXPECT_EQ(frmScoreSheet.Cells[0][13], DealNumberText(*NumberOfDeal(LatestHand()->deal)));
  // stopped at the player's bid: the seats before have bid, the player and those after not yet
  const LoggedHand& h = *LatestHand();
  std::string bids;
  for (int16_t s = 0; s < 4; ++s) {
    const std::string cell = frmScoreSheet.Cells[0][static_cast<size_t>(3 + s)];
    // A logged bid of 0 stands for "not bid yet" and is shown as a blank cell, not as "0".
    EXPECT_EQ(cell, h.bids[static_cast<size_t>(s)] > 0 ? std::to_string(h.bids[static_cast<size_t>(s)]) : "");
    // Collects the expected sentence in seat order: the first bid brings " Bids: " and later ones
    // a comma. With no bid at all it stays empty and the row text ends after the trumps.
    if (!cell.empty()) bids += (bids.empty() ? " Bids: " : ", ") + SeatName(s) + " " + cell;
  }
  EXPECT_EQ(frmScoreSheet.Cells[0][3], "") << "the player has not bid";
  EXPECT_EQ(frmScoreSheet.RowTexts[0], "Hand 1 in play, deal " + frmScoreSheet.Cells[0][13] + ", " +
                                           SeatName(h.deal.dealer) + " dealt, " + frmScoreSheet.Cells[0][2] +
                                           " trumps." + (bids.empty() ? "" : bids + "."));
}

TEST_F(ScoreSheetTest, SaveAndLoadKeepTheSheetAndANewGameClearsIt) {
  PlayTwoHandsAndSave();
  const std::vector<ScoreSheetRow> saved = ScoreSheetRows();
  EXPECT_EQ(ParseScoreSheet(ReadFile("ScoreSheet.dat"), "ScoreSheet.dat"), saved);
  EXPECT_EQ(ReadFile("SaveGame.dat"),
            std::to_string(game.OurPoints) + "," + std::to_string(game.TheirPoints) + ",#TRUE#\r\n")
      << "the saved game's own record is as it was";

  ForgetTheGame();
  EXPECT_THROW(MnuLoad_Click(), HandAbandoned);
  // MnuLoad_Click has restored the game by the time it throws HandAbandoned, so the rows can be
  // compared after it.
  EXPECT_EQ(ScoreSheetRows(), saved);

  ForgetTheGame();
  Form_Load();
  EXPECT_EQ(ScoreSheetRows(), saved) << "the start-up restores the saved game with its sheet";

  // the game goes on after the loaded rows
  p.dialog_policy = [] { return int16_t{0}; };
  DealNewRound();
  const std::vector<ScoreSheetRow> after = ScoreSheetRows();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].hand, 3);
  EXPECT_EQ(after[2].ourTotal, AddPoints(saved[1].ourTotal, after[2].ourScore));

  // a game's end, then the next deal: a new game with an empty sheet
  game.GameOn = kNo;
  p.idle_policy = []() -> std::optional<GameEvent> { throw StopHere{}; };
  EXPECT_THROW(DealNewRound(), StopHere);
  EXPECT_TRUE(ScoreSheetRows().empty());
  // The new hand is in the log at once, but it becomes a row only when it has been scored.
  EXPECT_EQ(handLog.hands.size(), 1u);
}

TEST_F(ScoreSheetTest, ASheetThatCannotBeSavedIsToldAndTheGameIsSavedAndLeftAllTheSame) {
  std::filesystem::create_directory(dir_ / "ScoreSheet.dat");
  PlayTwoHandsAndSave();
  ASSERT_EQ(p.message_boxes.size(), 1u);
  const std::string& text = p.message_boxes[0].text;
  EXPECT_EQ(text.rfind("The score sheet could not be saved: the game is saved, and its sheet starts empty when it "
                       "is loaded.\r\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("ScoreSheet.dat could not be saved: Is a directory"), std::string::npos) << text;
  EXPECT_TRUE(ReadFile("SaveGame.dat").ends_with(",#TRUE#\r\n"));
}

struct BadSheetRow {
  const char* name;
  std::string bytes;
  bool damaged;  // kept aside when written over; a sheet of another save is not damaged
};

// A hand of deal `deal` with bids 3,3,3,3 and tricks 4,3,3,3, and a sheet of such lines.
std::string HandLine(int hand, const std::string& deal, int16_t trumps, int our, int their, int ourTotal,
                     int theirTotal) {
  // The scores must fit the fixed bids and tricks. Our team is the first and third seat: it bid 3
  // + 3 = 6 and took 4 + 3 = 7, which gives 60 + 1 = 61. The other team bid 6 and took 6, which
  // gives 60.
  return std::to_string(hand) + ",\"" + deal + "\"," + std::to_string(trumps) + ",3,3,3,3,4,3,3,3," +
         std::to_string(our) + "," + std::to_string(their) + "," + std::to_string(ourTotal) + "," +
         std::to_string(theirTotal) + "\r\n";
}
std::string Sheet(int count, const std::string& lines) {
  return "\"Larkspur score sheet\",1," + std::to_string(count) + "\r\n" + lines;
}
std::string OneHandSheet(const std::string& deal, int16_t trumps, int our, int their, int ourTotal,
                         int theirTotal) {
  return Sheet(1, HandLine(1, deal, trumps, our, their, ourTotal, theirTotal));
}

// Trumps follow from the dealer and the dealer from the deal number, so the rows need not spell
// out a suit.
int16_t TrumpsOfDeal(const char* number) { return TrumpsOfDealer(DealOfNumber(*ParseDealNumber(number))->dealer); }

class BadSheetTest : public ScoreSheetTest, public ::testing::WithParamInterface<BadSheetRow> {};

// The game loads as it would without the sheet, says nothing, and the sheet starts empty.
TEST_P(BadSheetTest, NeverStopsTheLoadAndTheSheetStartsEmpty) {
  const BadSheetRow& r = GetParam();
  // These are the totals of the one-hand sheet, so a row such as TrumpsNotTheDealers agrees with
  // the save and is refused for its own damage.
  WriteFile("SaveGame.dat", "61,60,#TRUE#\r\n");
  WriteFile("ScoreSheet.dat", r.bytes);
  EXPECT_THROW(MnuLoad_Click(), HandAbandoned);
  EXPECT_EQ(game.OurPoints, 61);
  EXPECT_EQ(game.TheirPoints, 60);
  EXPECT_TRUE(ScoreSheetRows().empty());
  EXPECT_TRUE(p.message_boxes.empty());
  EXPECT_TRUE(rec.dialogs.empty());

  SaveScoreSheet();
  EXPECT_EQ(std::filesystem::exists(dir_ / "ScoreSheet.dat.damaged"), r.damaged);
  if (r.damaged) {
    EXPECT_EQ(ReadFile("ScoreSheet.dat.damaged"), r.bytes);
  }
  EXPECT_EQ(ReadFile("ScoreSheet.dat"), "\"Larkspur score sheet\",1,0\r\n");
}

std::string GoodSheet() { return OneHandSheet("1", TrumpsOfDeal("1"), 61, 60, 61, 60); }

// Most rows change one thing in a sheet that would load. TotalsDoNotFollowTheScores has 99 where
// 61 + 61 = 122 is due, and HandsOutOfOrder jumps from hand 1 to 3. AnotherSavesSheet is sound in
// itself but ends at 122 to 120 while the save holds 61 to 60, so it is ignored without counting
// as damaged.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadSheetTest,
    ::testing::Values(
        BadSheetRow{"Garbage", "\x01\x02 not a sheet at all \xff\r\n", true}, BadSheetRow{"Empty", "", true},
        BadSheetRow{"Truncated", GoodSheet().substr(0, GoodSheet().size() / 2), true},
        BadSheetRow{"Huge", std::string(70 * 1024, '7'), true},
        BadSheetRow{"OtherVersion", "\"Larkspur score sheet\",2,0\r\n", true},
        BadSheetRow{"MoreRowsThanKept", "\"Larkspur score sheet\",1,30000\r\n", true},
        BadSheetRow{"NegativeCount", "\"Larkspur score sheet\",1,-1\r\n", true},
        BadSheetRow{"NotADealNumber", OneHandSheet("12x", TrumpsOfDeal("1"), 61, 60, 61, 60), true},
        BadSheetRow{"DealNumberTooLarge", OneHandSheet("214578951061955171356949760001", kHearts, 61, 60, 61, 60),
                    true},
        BadSheetRow{"TrumpsNotTheDealers",
                    OneHandSheet("1", TrumpsOfDeal("1") == kSpades ? kHearts : kSpades, 61, 60, 61, 60), true},
        BadSheetRow{"ScoresDoNotFollowTheTricks", OneHandSheet("1", TrumpsOfDeal("1"), 60, 60, 60, 60), true},
        BadSheetRow{"TotalsDoNotFollowTheScores",
                    Sheet(2, HandLine(1, "1", TrumpsOfDeal("1"), 61, 60, 61, 60) +
                                 HandLine(2, "1", TrumpsOfDeal("1"), 61, 60, 99, 120)),
                    true},
        BadSheetRow{"HandsOutOfOrder",
                    Sheet(2, HandLine(1, "1", TrumpsOfDeal("1"), 61, 60, 61, 60) +
                                 HandLine(3, "1", TrumpsOfDeal("1"), 61, 60, 122, 120)),
                    true},
        BadSheetRow{"AnotherSavesSheet",
                    Sheet(2, HandLine(1, "1", TrumpsOfDeal("1"), 61, 60, 61, 60) +
                                 HandLine(2, "1", TrumpsOfDeal("1"), 61, 60, 122, 120)),
                    false}),
    [](const ::testing::TestParamInfo<BadSheetRow>& info) { return std::string(info.param.name); });

TEST_F(ScoreSheetTest, AGoodSheetOfTheSavedGameIsRead) {
  WriteFile("SaveGame.dat", "61,60,#TRUE#\r\n");
  // The sheet that the bad rows are built from does load unchanged, which shows that their empty
  // sheets come from what each one alters.
  WriteFile("ScoreSheet.dat", GoodSheet());
  EXPECT_THROW(MnuLoad_Click(), HandAbandoned);
  ASSERT_EQ(ScoreSheetRows().size(), 1u);
  EXPECT_EQ(ScoreSheetRows()[0].ourTotal, 61);
}

TEST(ScoreSheetFileTest, TheFileKeepsTheLastRowsOfALongGame) {
  std::vector<ScoreSheetRow> rows;
  int16_t total = 0;
  for (int16_t i = 1; i <= static_cast<int16_t>(kMaxScoreSheetRows + 20); ++i) {
    total = static_cast<int16_t>(total - 30);
    rows.push_back({i, "214578951061955171356949760000", kSpades, {3, 3, 3, 3}, {1, 1, 1, 10}, -30, 31, total, i});
  }
  const std::string text = ScoreSheetText(rows);
  const std::vector<ScoreSheetRow> back = ParseScoreSheet(text, "sheet");
  ASSERT_EQ(back.size(), kMaxScoreSheetRows);
  // The oldest 20 rows are dropped, so the first one read back is rows[20], hand 21: the hands
  // keep their numbers.
  EXPECT_EQ(back.front(), rows[20]);
  EXPECT_EQ(back.back(), rows.back());
}

}  // namespace
}  // namespace larkspur::flowtest
