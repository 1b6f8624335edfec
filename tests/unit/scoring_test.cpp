/*
 * Checks how a hand is scored, when a game ends, and what ScoreHand then shows and writes. The
 * first two tests call the pure rules; the others set up a finished hand with Hand, choose the
 * button with Answer and run ScoreHand. ScoreHand adds the scores to the totals, shows the Scores
 * or Game Over dialog and acts on the button: it asks for another deal, or throws ProgramEnding.
 * The tests then compare the global game, the dialogs recorded in `rec`, and the files
 * SaveGame.dat and Points.dat.
 */
#include "core/scoring.h"

#include "base/errors.h"
#include "core/driver.h"
#include "flow_fixture.h"

namespace larkspur::flowtest {
namespace {

TEST(HandScoreTest, ContractMadeOrFailed) {
  struct Row {
    int16_t bid, made, score;
  };
  // A contract that is made scores ten times the bid plus one for each trick over it: 7 bid and 9
  // made is 70 + 2 = 72, and 2 bid with 13 made is 20 + 11 = 31. One that fails loses ten times
  // the bid, however near it came.
  for (const Row& r : {Row{7, 9, 72}, Row{7, 7, 70}, Row{7, 6, -70}, Row{5, 4, -50}, Row{14, 13, -140},
                       Row{2, 13, 31}, Row{26, 0, -260}}) {
    EXPECT_EQ(HandScore(r.bid, r.made), r.score) << r.bid << " bid, " << r.made << " made";
  }
}

TEST(GameOverTest, TargetReachedAndTotalsDiffer) {
  struct Row {
    int16_t ours, theirs;
    bool over;
  };
  // A game ends when a team has at least 300 and the totals differ. 305 to 305 therefore goes on,
  // and 320 to 340 is over though both have passed the target.
  for (const Row& r : {Row{305, 305, false}, Row{290, 310, true}, Row{320, 340, true}, Row{300, 0, true},
                       Row{299, 298, false}, Row{300, 300, false}, Row{-50, 300, true}, Row{0, 0, false}}) {
    EXPECT_EQ(GameIsOver(r.ours, r.theirs), r.over) << r.ours << " to " << r.theirs;
  }
}

class ScoreHandTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // These contents differ from what the tests expect to be written, except that Points.dat
    // matches the counts set below; "1,2" left in place means that nothing was saved.
    WriteFile("SaveGame.dat", "1,2,#TRUE#\r\n");
    WriteFile("Points.dat", "4,9\r\n");
    game.GameOn = kYes;
    game.GamesWon = 4;
    game.GamesPlayed = 9;
  }
  // The contracts, the tricks each team took (Player and West hold them all), the totals.
  void Hand(int16_t ourBid, int16_t ourMade, int16_t theirBid, int16_t theirMade, int16_t ours, int16_t theirs) {
    game.OurBid = ourBid;
    game.TheirBid = theirBid;
    // With the partners' seats at zero, a team's sum is just the number passed in.
    game.TricksWon = {ourMade, theirMade, 0, 0};
    game.OurPoints = ours;
    game.TheirPoints = theirs;
  }
  void Answer(int16_t button) {
    // The button is copied into the lambda, since the policy runs after Answer has returned. It
    // gives the same answer to each dialog.
    p.dialog_policy = [button] { return button; };
  }
  // A folder in the file's place: the file cannot be replaced, whoever runs the test.
  void Block(const std::string& name) {
    // The file has to go first: create_directory does not replace a file of the same name.
    std::filesystem::remove(dir_ / name);
    std::filesystem::create_directory(dir_ / name);
  }
  bool Blocked(const std::string& name) const { return std::filesystem::is_directory(dir_ / name); }
};

TEST_F(ScoreHandTest, NextHandKeepsTheTotalsAndDealsAgain) {
  // 7 bid and 9 made adds 72 to 100; 5 bid and 4 made takes 50 from 40, which leaves -10.
  Hand(4 + 3, 9, 5, 4, 100, 40);
  Answer(0);
  ScoreHand();
  EXPECT_TRUE(TakeDealAfterHand());
  EXPECT_EQ(game.OurPoints, 172);
  EXPECT_EQ(game.TheirPoints, -10);
  EXPECT_EQ(rec.ourScore, 72);
  EXPECT_EQ(rec.theirScore, -50);
  EXPECT_EQ(FrmMain.StatusBar1.Panels[2].Text, "Your team points:- 172");
  EXPECT_EQ(FrmMain.StatusBar1.Panels[3].Text, "Their team points:- -10");
  ASSERT_EQ(rec.dialogs.size(), 1u);
  const Recorder::Dialog& d = rec.dialogs[0];
  EXPECT_EQ(d.title, "Scores");
  EXPECT_EQ(d.icon, 3);
  EXPECT_EQ(d.b1, "Next Hand");
  EXPECT_EQ(d.b2, "Save and Exit");
  EXPECT_EQ(d.b3, "");
  EXPECT_EQ(d.prompt,
            "Pat and Nora have scored 72 for this hand making a total score todate of 172 and  Wes and Ed score "
            "this hand is -50 their total score todate is  -10  Total score not reached, or scores are the same. "
            "Click Next Hand or Save and Exit");
  EXPECT_TRUE(IsYes(game.GameOn));
  EXPECT_EQ(ReadFile("SaveGame.dat"), "1,2,#TRUE#\r\n") << "nothing written";
}

TEST_F(ScoreHandTest, EqualTotalsGoOn) {
  Hand(3, 3, 3, 3, 275, 275);  // both make their 30: 305 to 305
  Answer(0);
  ScoreHand();
  EXPECT_TRUE(TakeDealAfterHand());
  EXPECT_EQ(game.OurPoints, 305);
  EXPECT_EQ(game.TheirPoints, 305);
  ASSERT_EQ(rec.dialogs.size(), 1u);
  EXPECT_EQ(rec.dialogs[0].title, "Scores");
  EXPECT_EQ(rec.games, 0);
}

TEST_F(ScoreHandTest, SaveAndExitWritesTheTotalsAsAGameInProgress) {
  Hand(2, 2, 2, 2, 100, 65);
  // Starts as "no game", so the yes checked at the end must have been set by saving.
  game.GameOn = kNo;
  Answer(1);
  EXPECT_THROW(ScoreHand(), ProgramEnding);
  EXPECT_EQ(ReadFile("SaveGame.dat"), "120,85,#TRUE#\r\n");
  // "Save and Exit" writes the statistics too, as the blocked Points.dat rows of the next test
  // show, but the counts stay the same because no game has ended.
  EXPECT_EQ(ReadFile("Points.dat"), "4,9\r\n");
  EXPECT_TRUE(IsYes(game.GameOn));
}

// A failed "Save and Exit" says so, with the file and the reason, keeps the game and asks
// again; the second answer is taken as the first would have been.
TEST_F(ScoreHandTest, SaveAndExitThatFailsKeepsTheGameAndAsksAgain) {
  struct Row {
    const char* blocked;
    int16_t second;  // the answer to the Scores dialog shown again
    bool unblock;    // the file can be written by then
    const char* message;
  };
  const char* notSaved = "The game could not be saved, so it goes on.\r\n";
  const char* statistics = "The statistics could not be saved, so the game goes on.\r\n";
  // Each file is blocked twice: once the user gives up saving and plays on, and once the block is
  // lifted before a second try that must succeed.
  for (const Row& r : {Row{"SaveGame.dat", 0, false, notSaved}, Row{"Points.dat", 0, false, statistics},
                       Row{"SaveGame.dat", 1, true, notSaved}, Row{"Points.dat", 1, true, statistics}}) {
    SCOPED_TRACE(std::string(r.blocked) + " then button " + std::to_string(r.second));
    // The rows run inside one test, so each gets a fresh fixture by hand. Without clearing `rec`
    // and the message boxes, the counts below would add up from row to row.
    TearDown();
    SetUp();
    rec = Recorder{};
    p.message_boxes.clear();
    Hand(2, 2, 2, 2, 100, 65);
    Block(r.blocked);
    int asked = 0;
    p.dialog_policy = [&]() -> int16_t {
      if (++asked == 1) return 1;
      if (r.unblock) std::filesystem::remove(dir_ / r.blocked);
      return r.second;
    };
    if (r.second == 0) {
      ASSERT_NO_THROW(ScoreHand());
      EXPECT_TRUE(TakeDealAfterHand());
    } else {
      EXPECT_THROW(ScoreHand(), ProgramEnding);
      EXPECT_EQ(ReadFile("SaveGame.dat"), "120,85,#TRUE#\r\n");
      EXPECT_EQ(ReadFile("Points.dat"), "4,9\r\n");
    }
    ASSERT_EQ(p.message_boxes.size(), 1u);
    const std::string& text = p.message_boxes[0].text;
    EXPECT_EQ(text.rfind(r.message, 0), 0u) << text;
    EXPECT_NE(text.find((dir_ / r.blocked).string() + " could not be saved: Is a directory"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("DealNewRound"), std::string::npos) << text;
    EXPECT_EQ(p.message_boxes[0].icon, MsgIcon::Critical);
    ASSERT_EQ(rec.dialogs.size(), 2u);
    EXPECT_EQ(rec.dialogs[1].title, "Scores");
    // The same prompt means the hand was not scored again for the second question: the totals are
    // still 100 + 20 = 120 and 65 + 20 = 85.
    EXPECT_EQ(rec.dialogs[1].prompt, rec.dialogs[0].prompt);
    EXPECT_EQ(game.OurPoints, 120);
    EXPECT_EQ(game.TheirPoints, 85);
    EXPECT_TRUE(IsYes(game.GameOn));
    EXPECT_EQ(rec.games, 0);
  }
}

// At a game's end the saved game is cleared before the game is counted: when a write fails,
// the files never hold a counted game that can still be resumed.
TEST_F(ScoreHandTest, AGameEndThatCannotBeSavedIsNeverCountedTwice) {
  struct Row {
    const char* blocked;
    const char* saveGameAfter;  // nullptr: still blocked
    const char* pointsAfter;
    const char* message;
  };
  // The two rows fix the order of the writes. If clearing SaveGame.dat fails, Points.dat is not
  // touched and stays at 4,9. If Points.dat fails, SaveGame.dat has already been cleared, so the
  // finished game cannot be resumed and won again.
  const Row rows[] = {
      {"SaveGame.dat", nullptr, "4,9\r\n",
       "The end of this game could not be saved, so the statistics were left as they were.\r\n"},
      {"Points.dat", "0,0,#FALSE#\r\n", nullptr, "The statistics could not be saved.\r\n"},
  };
  for (const Row& r : rows) {
    for (int16_t button : {0, 1}) {
      SCOPED_TRACE(std::string(r.blocked) + " blocked, button " + std::to_string(button));
      TearDown();
      SetUp();
      rec = Recorder{};
      p.message_boxes.clear();
      Hand(3, 3, 3, 3, 280, 100);  // we win 310 to 130
      Block(r.blocked);
      Answer(button);
      if (button == 0) {
        ASSERT_NO_THROW(ScoreHand());
        EXPECT_TRUE(TakeDealAfterHand()) << "New Game still deals";
      } else {
        EXPECT_THROW(ScoreHand(), ProgramEnding);
      }
      if (r.saveGameAfter) EXPECT_EQ(ReadFile("SaveGame.dat"), r.saveGameAfter);
      else EXPECT_TRUE(Blocked("SaveGame.dat"));
      if (r.pointsAfter) EXPECT_EQ(ReadFile("Points.dat"), r.pointsAfter);
      else EXPECT_TRUE(Blocked("Points.dat"));
      ASSERT_EQ(p.message_boxes.size(), 1u);
      const std::string& text = p.message_boxes[0].text;
      EXPECT_EQ(text.rfind(r.message, 0), 0u) << text;
      EXPECT_NE(text.find((dir_ / r.blocked).string() + " could not be saved: Is a directory"), std::string::npos)
          << text;
      EXPECT_EQ(rec.games, 1);
      // The game counts in memory even though the write failed: 5 of 10 here, while the file may
      // still say 4 of 9.
      EXPECT_EQ(game.GamesWon, 5);
      EXPECT_EQ(game.GamesPlayed, 10);
      EXPECT_EQ(game.OurPoints, 0);
      EXPECT_FALSE(IsYes(game.GameOn));
    }
  }
}

struct GameEndRow {
  const char* name;
  int16_t ours, theirs;  // totals before a hand in which both teams make 30
  int16_t button;
  bool weWon;
  const char* message;
};

class GameEndTest : public ScoreHandTest, public ::testing::WithParamInterface<GameEndRow> {};

TEST_P(GameEndTest, StatisticsAndAnEmptyGameAreWritten) {
  const GameEndRow& r = GetParam();
  Hand(3, 3, 3, 3, r.ours, r.theirs);
  Answer(r.button);
  if (r.button == 0) {
    ScoreHand();
    EXPECT_TRUE(TakeDealAfterHand());
  } else {
    EXPECT_THROW(ScoreHand(), ProgramEnding);
  }
  ASSERT_EQ(rec.dialogs.size(), 1u);
  const Recorder::Dialog& d = rec.dialogs[0];
  EXPECT_EQ(d.title, "Game Over");
  EXPECT_EQ(d.icon, r.weWon ? 1 : 2);
  EXPECT_EQ(d.b1, "New Game");
  EXPECT_EQ(d.b2, "Exit");
  EXPECT_EQ(d.prompt, r.message);
  EXPECT_EQ(rec.games, 1);
  EXPECT_EQ(game.GamesWon, r.weWon ? 5 : 4);
  EXPECT_EQ(game.GamesPlayed, 10);
  EXPECT_EQ(ReadFile("Points.dat"), r.weWon ? "5,10\r\n" : "4,10\r\n");
  // Zero totals with #FALSE# record that there is no game to resume.
  EXPECT_EQ(ReadFile("SaveGame.dat"), "0,0,#FALSE#\r\n");
  EXPECT_EQ(game.OurPoints, 0);
  EXPECT_EQ(game.TheirPoints, 0);
  EXPECT_FALSE(IsYes(game.GameOn));
}

// Each team gains 30, so 260 to 280 becomes 290 to 310. From 290 to 310 both pass 300, at 320 to
// 340, and the higher total wins. Each winner is tried with both buttons, since the files must
// come out the same.
INSTANTIATE_TEST_SUITE_P(
    Rows, GameEndTest,
    ::testing::Values(
        GameEndRow{"EnemyWinsAt310", 260, 280, 0, false,
                   "Unfortunately the enemy won that game with a score of 310 against your team score of  290. See "
                   "statistics for number of games won or lost. Click on New Game or Exit to leave."},
        GameEndRow{"BothPassTheTargetEnemyHigher", 290, 310, 1, false,
                   "Unfortunately the enemy won that game with a score of 340 against your team score of  320. See "
                   "statistics for number of games won or lost. Click on New Game or Exit to leave."},
        GameEndRow{
            "WeWin", 280, 100, 0, true,
            "Well done, you and your partner won that game with a total score of 310 against their total  "
            "team score of 130. See statistics for number of games won or lost. Click on New Game or Exit to "
            "leave."},
        GameEndRow{
            "WeWinAndExit", 280, 100, 1, true,
            "Well done, you and your partner won that game with a total score of 310 against their total  "
            "team score of 130. See statistics for number of games won or lost. Click on New Game or Exit to "
            "leave."}),
    [](const ::testing::TestParamInfo<GameEndRow>& info) { return std::string(info.param.name); });

TEST_F(ScoreHandTest, GameCountsStopAtTheirLargest) {
  struct Row {
    int16_t ours, won, played;  // before a hand that ends the game; West+East at 100
    int16_t wonAfter, playedAfter;
  };
  // 32767 is the largest int16_t, and each count stops there by itself: at 100 of 32767 a win
  // still makes 101. In the last row we are at -40 and the others go from 280 to 310, so the loss
  // leaves our wins at 7.
  for (const Row& r : {Row{280, 32766, 32766, 32767, 32767}, Row{280, 32767, 32767, 32767, 32767},
                       Row{280, 100, 32767, 101, 32767}, Row{-40, 7, 32767, 7, 32767}}) {
    SCOPED_TRACE(std::to_string(r.won) + " of " + std::to_string(r.played));
    Hand(3, 3, 3, 3, r.ours, r.ours < 0 ? 280 : 100);
    game.GamesWon = r.won;
    game.GamesPlayed = r.played;
    Answer(0);
    ScoreHand();
    TakeDealAfterHand();
    EXPECT_EQ(game.GamesWon, r.wonAfter);
    EXPECT_EQ(game.GamesPlayed, r.playedAfter);
    EXPECT_EQ(ReadFile("Points.dat"), std::to_string(r.wonAfter) + "," + std::to_string(r.playedAfter) + "\r\n");
  }
}

// However far a game runs, its hands score: a total stops at the limit.
TEST_F(ScoreHandTest, TotalsStopAtTheLimitAndTheHandScores) {
  struct Row {
    int16_t ourBid, ourMade, ours, theirs;  // West+East bid 1 and make 1: 10 a hand
    int16_t ourTotal, theirTotal;
  };
  // Totals are held between -32507 and 32507: -32500 - 260 would be -32760 and becomes -32507. As
  // 32507 + 260 = 32767, even the largest contract lost at the limit stays within int16_t. In the
  // two high rows both teams land on 32507 together; equal totals do not end the game, so the
  // totals are still there to compare and not reset to 0.
  for (const Row& r : {Row{26, 0, -32500, 0, -32507, 10}, Row{26, 0, -32507, -32507, -32507, -32497},
                       Row{13, 13, 32450, 32497, 32507, 32507}, Row{2, 2, 32507, 32497, 32507, 32507}}) {
    SCOPED_TRACE(std::to_string(r.ours) + " to " + std::to_string(r.theirs));
    // Cleared for each row, so that the one hand and one dialog expected below belong to this row.
    rec = Recorder{};
    game.GameOn = kYes;
    Hand(r.ourBid, r.ourMade, 1, 1, r.ours, r.theirs);
    Answer(0);
    ASSERT_NO_THROW(ScoreHand());
    TakeDealAfterHand();
    EXPECT_EQ(rec.hands, 1);
    EXPECT_EQ(game.OurPoints, r.ourTotal);
    EXPECT_EQ(game.TheirPoints, r.theirTotal);
    EXPECT_EQ(FrmMain.StatusBar1.Panels[2].Text, "Your team points:- " + std::to_string(r.ourTotal));
    ASSERT_EQ(rec.dialogs.size(), 1u);
  }
  // The boxes are not cleared between rows, so this covers all four: reaching the limit is not
  // reported as an error.
  EXPECT_TRUE(p.message_boxes.empty());
}

}  // namespace
}  // namespace larkspur::flowtest
