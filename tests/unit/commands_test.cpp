/*
 * Calls the game's menu and window handlers directly and checks what they do to the shared `game`
 * state, the forms and the files on disk. A handler that starts a deal leaves by throwing
 * HandAbandoned, and one that quits throws ProgramEnding, so the tests catch these to see which
 * way control went. Dialogs are answered through `p.dialog_policy` and recorded in `rec`, where an
 * empty list shows that the player was not asked.
 */
#include "app/commands.h"
#include "core/driver.h"
#include "flow_fixture.h"
#include "forms/program_end.h"

namespace larkspur::flowtest {
namespace {

class CommandsTest : public FlowTest {
 protected:
  // The button is captured by value because the policy runs later, after this call has returned.
  // In the exit dialogs 0 is the first button ("Yes Exit") and 1 the second ("Carry On").
  void Answer(int16_t button) {
    p.dialog_policy = [button] { return button; };
  }
  // These texts differ in capitals and punctuation from the ones a successful load writes, so the
  // load test can tell an untouched panel from a rewritten one.
  void PanelsAtStart() {
    FrmMain.StatusBar1.Panels[2].Text = "Your Team Points";
    FrmMain.StatusBar1.Panels[3].Text = "Their Team Points:-";
  }
};

struct LoadRow {
  const char* name;
  const char* file;  // nullptr: no SaveGame.dat
  // True when the load goes on with the stored game: panels rewritten, no dialog. False does not
  // mean that memory was kept, since "0,50,#TRUE#" is read into the totals and still counts as no
  // saved game.
  bool savedGame;
  int16_t ours, theirs;
  Flag gameOn;
};

class LoadTest : public CommandsTest, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(LoadTest, ReadsTheFileThenDeals) {
  const LoadRow& r = GetParam();
  if (r.file) WriteFile("SaveGame.dat", r.file);
  // Marker values that are in no file row, so a row expecting 7 and 8 proves that a missing or
  // rejected file left the totals alone.
  game.OurPoints = 7;
  game.TheirPoints = 8;
  game.GameOn = kYes;
  PanelsAtStart();
  // A deal follows in each row, whether or not the file could be used.
  EXPECT_THROW(MnuLoad_Click(), HandAbandoned);
  EXPECT_EQ(game.OurPoints, r.ours);
  EXPECT_EQ(game.TheirPoints, r.theirs);
  EXPECT_EQ(game.GameOn, r.gameOn);
  if (r.savedGame) {
    EXPECT_TRUE(rec.dialogs.empty());
    EXPECT_EQ(FrmMain.StatusBar1.Panels[2].Text, "Your team points " + std::to_string(r.ours));
    EXPECT_EQ(FrmMain.StatusBar1.Panels[3].Text, "Their team points " + std::to_string(r.theirs));
  } else {
    ASSERT_EQ(rec.dialogs.size(), 1u);
    EXPECT_EQ(rec.dialogs[0].title, "No saved game");
    EXPECT_EQ(rec.dialogs[0].prompt, "You do not have a saved game. New game will start automatically");
    EXPECT_EQ(rec.dialogs[0].b1, "O.K.");
    EXPECT_EQ(rec.dialogs[0].b2, "");
    EXPECT_EQ(rec.dialogs[0].icon, 3);
    EXPECT_EQ(FrmMain.StatusBar1.Panels[2].Text, "Your Team Points");
    EXPECT_EQ(FrmMain.StatusBar1.Panels[3].Text, "Their Team Points:-");
  }
  EXPECT_TRUE(p.message_boxes.empty()) << "no error message beyond the dialog";
}

// The total 32507 is accepted while 32700 is refused, though both fit in int16_t: the limit on
// totals is tighter than the type, and it holds for negative totals too.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadTest,
    ::testing::Values(LoadRow{"SavedGame", "120,85,#TRUE#\r\n", true, 120, 85, kYes},
                      LoadRow{"FinishedGame", "0,0,#FALSE#\r\n", false, 0, 0, kNo},
                      LoadRow{"OneScoreZeroKeepsItsScores", "0,50,#TRUE#\r\n", false, 0, 50, kYes},
                      LoadRow{"MissingFileKeepsMemory", nullptr, false, 7, 8, kYes},
                      LoadRow{"EmptyFileKeepsMemory", "", false, 7, 8, kYes},
                      LoadRow{"GarbledFileKeepsMemory", "12x,zz,#MAYBE#\r\n", false, 7, 8, kYes},
                      LoadRow{"HugeTotalsKeepMemory", "32760,32760,#TRUE#\r\n", false, 7, 8, kYes},
                      LoadRow{"LowestTotalsKeepMemory", "-32768,-32768,#TRUE#\r\n", false, 7, 8, kYes},
                      LoadRow{"OppositeTotalsKeepMemory", "32700,-32700,#TRUE#\r\n", false, 7, 8, kYes},
                      LoadRow{"TotalsAtTheLimit", "32507,-32507,#TRUE#\r\n", true, 32507, -32507, kYes}),
    [](const ::testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, NewGameDealsWithoutAskingOrResetting) {
  game.OurPoints = 120;
  game.GameOn = kYes;
  // With a game on and 120 points, the command still asks nothing and leaves the total as it was.
  EXPECT_THROW(MnuNew_Click(), HandAbandoned);
  EXPECT_TRUE(rec.dialogs.empty());
  EXPECT_EQ(game.OurPoints, 120);
}

TEST_F(CommandsTest, ExitWithoutAGameEndsAtOnce) {
  game.GameOn = kNo;
  EXPECT_THROW(MnuExit_Click(), ProgramEnding);
  EXPECT_TRUE(rec.dialogs.empty());
  EXPECT_FALSE(FrmMain.Visible);
}

TEST_F(CommandsTest, ExitDuringAGameAsks) {
  struct Row {
    int16_t button;
    bool ends;
  };
  for (const Row& r : {Row{0, true}, Row{1, false}}) {
    // Cleared for each row so that the dialog count below covers this row alone. The window is
    // shown again because the row that exits hides it.
    rec = Recorder{};
    game.GameOn = kYes;
    FrmMain.Visible = true;
    Answer(r.button);
    if (r.ends) {
      EXPECT_THROW(MnuExit_Click(), ProgramEnding);
    } else {
      EXPECT_NO_THROW(MnuExit_Click());
    }
    ASSERT_EQ(rec.dialogs.size(), 1u);
    EXPECT_EQ(rec.dialogs[0].title, "Really Exit?");
    EXPECT_EQ(rec.dialogs[0].prompt, "Pat you are in the middle of a game, do you really wish to exit?");
    EXPECT_EQ(rec.dialogs[0].b1, "Yes Exit");
    EXPECT_EQ(rec.dialogs[0].b2, "Carry On");
    EXPECT_EQ(rec.dialogs[0].icon, 3);
    EXPECT_EQ(FrmMain.Visible, !r.ends);
  }
}

TEST_F(CommandsTest, CloseBoxAsksWhateverTheGame) {
  struct Row {
    Flag gameOn;
    int16_t button;
    bool ends;
  };
  for (const Row& r : {Row{kNo, 0, true}, Row{kNo, 1, false}, Row{kYes, 1, false}, Row{kYes, 0, true}}) {
    rec = Recorder{};
    game.GameOn = r.gameOn;
    Answer(r.button);
    // Passed by reference: the handler sets it to yes to keep the window open. On the way out it
    // throws instead, so the value is checked only when the player carries on.
    int16_t cancel = 0;
    if (r.ends) {
      EXPECT_THROW(Form_QueryUnload(cancel, 0), ProgramEnding);
    } else {
      EXPECT_NO_THROW(Form_QueryUnload(cancel, 0));
      EXPECT_TRUE(IsYes(cancel)) << "the window stays open";
    }
    ASSERT_EQ(rec.dialogs.size(), 1u);
    EXPECT_EQ(rec.dialogs[0].title, "Really Exit?");
  }
}

TEST_F(CommandsTest, SessionEndClosesWithoutAsking) {
  game.GameOn = kYes;
  int16_t cancel = 0;
  // The second argument is the reason for closing. With 3 the program ends without a question even
  // during a game, while the 0 used in the test above leads to the dialog.
  EXPECT_THROW(Form_QueryUnload(cancel, 3), ProgramEnding);
  EXPECT_TRUE(rec.dialogs.empty());
}

TEST_F(CommandsTest, UnloadHidesEveryWindowAndWritesNothing) {
  WriteFile("SaveGame.dat", "5,6,#TRUE#\r\n");
  FrmMain.Visible = true;
  MFormDeluxe.Loaded = MFormDeluxe.Visible = true;
  frmHelp.Loaded = frmHelp.Visible = true;
  frmAbout.Loaded = frmAbout.Visible = true;
  // Differs from the 5 in the file, so a save made while unloading would show up in the comparison
  // at the end.
  game.OurPoints = 99;
  EXPECT_THROW(UnloadAllForms(), ProgramEnding);
  EXPECT_FALSE(FrmMain.Visible);
  EXPECT_FALSE(MFormDeluxe.Visible);
  EXPECT_FALSE(frmHelp.Visible);
  EXPECT_FALSE(frmAbout.Visible);
  EXPECT_EQ(ReadFile("SaveGame.dat"), "5,6,#TRUE#\r\n");
}

TEST_F(CommandsTest, SaveGameDoesNothing) {
  WriteFile("SaveGame.dat", "5,6,#TRUE#\r\n");
  game.OurPoints = 99;
  EXPECT_NO_THROW(MnuSave_Click());
  EXPECT_EQ(ReadFile("SaveGame.dat"), "5,6,#TRUE#\r\n");
  EXPECT_TRUE(rec.dialogs.empty());
}

}  // namespace
}  // namespace larkspur::flowtest
