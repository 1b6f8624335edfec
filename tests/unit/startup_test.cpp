/*
 * Runs the start-up, Form_Load, on prepared data files and checks what it leaves in game, on the
 * form FrmMain and in the platform's list of message boxes. The files must be in place first,
 * because Form_Load reads them as it runs. Welcome.dat chooses between the welcome panel and the
 * empty table; the later tests spoil one file or the whole folder and check that just the values
 * concerned fall back to defaults. Since game and FrmMain are shared, a test that starts up
 * several times has to reset them between rounds.
 */
#include "app/startup.h"

#include "app/session.h"
#include "base/errors.h"
#include "storage/data_files.h"

#include "app_fixture.h"

namespace larkspur {
namespace {

class StartupTest : public testing::AppFixture {};

// Stacking numbers start afresh with the forms, so every start stacks the controls alike.
TEST_F(StartupTest, FormsResetStacksTheControlsAfresh) {
  ResetForms();
  BringToFront(FrmMain.Cds[1]);
  const uint64_t first = FrmMain.Cds[1].ZOrder;
  // Five raises of another control move the stacking numbers on, so a reset that failed to start
  // them afresh would give Cds[1] a different ZOrder from the first round.
  for (int i = 0; i < 5; ++i) BringToFront(FrmMain.Cds[2]);
  ResetForms();
  BringToFront(FrmMain.Cds[1]);
  EXPECT_EQ(FrmMain.Cds[1].ZOrder, first);
}

TEST_F(StartupTest, WelcomePanelOpening) {
  WriteFreshInstall();
  Form_Load();
  const auto& f = FrmMain;
  EXPECT_TRUE(platform_.message_boxes.empty());
  EXPECT_TRUE(f.lblTitle.Visible);
  EXPECT_TRUE(f.LblIntro.Visible);
  EXPECT_TRUE(f.CmdDontShow.Visible);
  EXPECT_FALSE(f.Shape1.Visible);
  EXPECT_FALSE(f.FramScores.Visible);
  EXPECT_FALSE(f.FramBids.Visible);
  EXPECT_FALSE(f.LblTrumps.Visible);
  EXPECT_EQ(f.LblInfo.Caption, "");
  EXPECT_EQ(f.lblTitle.Caption, "Welcome to Larkspur");
}

TEST_F(StartupTest, EmptyTableOpening) {
  WriteFreshInstall();
  // Overwrites one file of the fresh installation: a yes here makes the start-up leave out the
  // welcome panel and show the table, while the other files stay as installed.
  WriteFile("Welcome.dat", "#TRUE#\r\n");
  Form_Load();
  const auto& f = FrmMain;
  EXPECT_FALSE(f.lblTitle.Visible);
  EXPECT_FALSE(f.LblIntro.Visible);
  EXPECT_FALSE(f.CmdDontShow.Visible);
  EXPECT_TRUE(f.Shape1.Visible);
  EXPECT_TRUE(f.FramScores.Visible);
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.LblInfo.Caption, " Press F2 for new game");
  EXPECT_EQ(f.StatusBar1.Panels[1].Text, "Target Points:-  300");
}

TEST_F(StartupTest, RestoresTheFilesLabelsTheSeatsAndBuildsTheDeck) {
  WriteFreshInstall();
  WriteFile("SaveGame.dat", "120,85,#TRUE#\r\n");
  WriteFile("Points.dat", "3,5\r\n");
  Form_Load();
  EXPECT_EQ(game.OurPoints, 120);
  EXPECT_EQ(game.TheirPoints, 85);
  EXPECT_TRUE(IsYes(game.GameOn));
  EXPECT_EQ(game.GamesWon, 3);
  EXPECT_EQ(game.GamesPlayed, 5);
  EXPECT_EQ(game.Names[0], "Player");
  EXPECT_EQ(game.NormalPause, 150);
  EXPECT_EQ(game.PauseTime, 150);
  const auto& f = FrmMain;
  EXPECT_EQ(f.LblName[0].Caption, "Player");
  // Captions are compared exactly, spacing included: there is no blank before this hyphen, and
  // East's greeting ends with one.
  EXPECT_EQ(f.LblName[1].Caption, "West Bot- Welcome Player");
  EXPECT_EQ(f.LblName[2].Caption, "North Bot - Hello and Welcome Player");
  EXPECT_EQ(f.LblName[3].Caption, "East Bot - Hi ");
  EXPECT_DOUBLE_EQ(f.LblName[1].Left, 1815);
  EXPECT_DOUBLE_EQ(f.LblName[1].Top, 2400);
  EXPECT_DOUBLE_EQ(f.LblName[3].Left, 8500);
  EXPECT_DOUBLE_EQ(f.LblName[3].Top, 2400);
  EXPECT_DOUBLE_EQ(f.LblName[0].Left, 960);
  EXPECT_EQ(f.CdsLoaded, 52);
  // Cards count from 1, so card 1 is the reference and cards 2 to 52 must be hidden on the same
  // left edge.
  for (int i = 2; i <= 52; ++i) {
    EXPECT_FALSE(f.Cds[i].Visible) << i;
    EXPECT_DOUBLE_EQ(f.Cds[i].Left, f.Cds[1].Left) << i;
  }
  EXPECT_EQ(game.Cards[52].CardName, "Ace  of  Spades");
}

// A file that cannot be read is reported under Form_Load, naming the file; the start-up
// then finishes with what a fresh installation holds, and the game is playable.
TEST_F(StartupTest, ABadFileIsReportedAndTheStartUpFinishes) {
  struct Row {
    const char* file;
    const char* bytes;  // nullptr: the file is missing
  };
  const Row rows[] = {
      {"SaveGame.dat", nullptr},
      {"SaveGame.dat", "12,zz,#TRUE#\r\n"},
      {"Names2.dat", nullptr},
      {"Names2.dat", "\"Only\"\r\n"},
      {"Points.dat", nullptr},
      {"Points.dat", "99999,1\r\n"},
      {"Welcome.dat", nullptr},
      {"Welcome.dat", "maybe\r\n"},
      // totals the first hand could not be added to
      {"SaveGame.dat", "32760,32760,#TRUE#\r\n"},
      {"SaveGame.dat", "-32768,-32768,#TRUE#\r\n"},
      {"SaveGame.dat", "32700,-32700,#TRUE#\r\n"},
      {"SaveGame.dat", "0,-32508,#FALSE#\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.file) + (r.bytes ? " holding " + std::string(r.bytes) : " missing"));
    // Google Test runs these two once per test, so the loop calls them itself to begin each row
    // afresh.
    TearDown();
    SetUp();
    WriteFreshInstall();
    // These values all differ from the fresh installation's, so a file that was read can be told
    // from one whose values fell back, such as 40 against 0 or Ann against Player.
    WriteFile("SaveGame.dat", "40,30,#TRUE#\r\n");
    WriteFile("Points.dat", "2,3\r\n");
    WriteFile("Names2.dat", "\"Ann\",\"W\",\"N\",\"E\"\r\n");
    WriteFile("Welcome.dat", "#TRUE#\r\n");
    if (r.bytes) WriteFile(r.file, r.bytes);
    else std::filesystem::remove(dir_ / r.file);
    Form_Load();
    ASSERT_EQ(platform_.message_boxes.size(), 1u);
    const std::string& text = platform_.message_boxes[0].text;
    // A search by rfind from position 0 can match only at the very start, so this is a prefix
    // check; the error number that follows depends on the row.
    EXPECT_EQ(text.rfind("Unexpected error in procedure: Form_Load\r\nError #", 0), 0u) << text;
    EXPECT_NE(text.find(r.file), std::string::npos) << text;
    EXPECT_EQ(platform_.message_boxes[0].icon, MsgIcon::Critical);

    const std::string bad = r.file;
    // Only the bad file's values fall back: with Points.dat holding 99999,1 the games played
    // become 0, while the score stays 40 and the name Ann.
    EXPECT_EQ(game.OurPoints, bad == "SaveGame.dat" ? 0 : 40);
    EXPECT_EQ(game.GameOn, bad == "SaveGame.dat" ? kNo : kYes);
    EXPECT_EQ(game.PlayerName, bad == "Names2.dat" ? "Player" : "Ann");
    EXPECT_EQ(game.Names[1], bad == "Names2.dat" ? "West Bot" : "W");
    EXPECT_EQ(game.GamesPlayed, bad == "Points.dat" ? 0 : 3);
    EXPECT_EQ(game.DontShowWelcome, bad == "Welcome.dat" ? kNo : kYes);
    // the rest of the start-up happened
    EXPECT_EQ(game.NormalPause, 150);
    EXPECT_EQ(FrmMain.CdsLoaded, 52);
    EXPECT_EQ(game.Cards[1].CardName, "Two of  Diamonds");
    EXPECT_EQ(game.Cards[40].Place, kNoHand);
  }
}

// A data folder that cannot be used is told once, naming it; the start-up goes on with what a
// fresh installation holds, and a later save fails rather than writing anywhere else.
TEST_F(StartupTest, AMissingDataFolderIsToldOnceAndTheGamePlaysOn) {
  WriteFile("a-file", "x");
  struct Row {
    std::string appPath, dataPath;
    std::string named;  // what the message names
  };
  // The first path does not exist, the second is a regular file, and the last row leaves both
  // paths empty so that there is no folder to try.
  const Row rows[] = {
      {dir_.string(), (dir_ / "gone").string(), (dir_ / "gone").string() + ": No such file or directory."},
      {dir_.string(), (dir_ / "a-file").string(), (dir_ / "a-file").string() + ": Not a directory."},
      {"", "", "no home folder is known."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dataPath);
    platform_.message_boxes.clear();
    // Game and forms are reset by hand here, and the folder with a-file stays in place for the
    // checks after the loop.
    game = GameState{};
    ResetForms();
    platform_.app_path = r.appPath;
    platform_.data_path = r.dataPath;
    Form_Load();
    ASSERT_EQ(platform_.message_boxes.size(), 1u);
    const std::string& text = platform_.message_boxes[0].text;
    EXPECT_NE(text.find(r.named), std::string::npos) << text;
    EXPECT_NE(text.find("The game plays on"), std::string::npos) << text;
    EXPECT_EQ(game.PlayerName, "Player");
    EXPECT_EQ(game.Names[1], "West Bot");
    EXPECT_EQ(game.GameOn, kNo);
    EXPECT_EQ(game.DontShowWelcome, kNo);
    EXPECT_EQ(FrmMain.CdsLoaded, 52);
    EXPECT_THROW(WriteSaveGame(), GameError);
  }
  EXPECT_EQ(ReadFile("a-file"), "x");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gone"));
}

}  // namespace
}  // namespace larkspur
