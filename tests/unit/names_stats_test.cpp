#include "app_fixture.h"
#include "app/names_stats.h"
#include "app/startup.h"

namespace larkspur {
namespace {

class NamesStatsTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteFreshInstall();
    Form_Load();
  }
};

TEST_F(NamesStatsTest, RenamingWestWritesAllFourNamesAndTheLabel) {
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return "Lefty"; };
  MnuNameBot1_Click();
  EXPECT_EQ(ReadFile("Names2.dat"), "\"Player\",\"Lefty\",\"North Bot\",\"East Bot\"\r\n");
  EXPECT_EQ(game.Names[1], "Lefty");
  EXPECT_EQ(FrmMain.LblName[1].Caption, "Lefty- Welcome Player");
  ASSERT_EQ(platform_.prompts.size(), 1u);
  EXPECT_EQ(platform_.prompts[0].prompt, "Replace West Robot with name of your choice?");
  EXPECT_EQ(platform_.prompts[0].title, "Enter name of West Bot");
  EXPECT_EQ(platform_.prompts[0].defaultEntry, "West Bot");
}

TEST_F(NamesStatsTest, EachPromptHasItsTextsAndCancelEmptiesTheName) {
  struct Row {
    void (*command)();
    const char* prompt;
    const char* title;
    const char* def;
    int seat;
    const char* fileAfterCancel;
  };
  const Row rows[] = {
      {MnuPname_Click, "Replace name Player?", "Enter your name ", "You name please", 0,
       "\"\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n"},
      {MnuNameBot1_Click, "Replace West Robot with name of your choice?", "Enter name of West Bot", "West Bot", 1,
       "\"Player\",\"\",\"North Bot\",\"East Bot\"\r\n"},
      {MnuNameBot2_Click, "Replace North Robot with name of your choice?", "Enter name of North Bot", "North Bot",
       2, "\"Player\",\"West Bot\",\"\",\"East Bot\"\r\n"},
      {MnuBot3Name_Click, "Replace East Robot with name of your choice?", "Enter name of East Bot", "East Bot", 3,
       "\"Player\",\"West Bot\",\"North Bot\",\"\"\r\n"},
  };
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return ""; };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    WriteFreshInstall();
    game.PlayerName = game.Names[0] = "Player";
    game.Names[1] = "West Bot";
    game.Names[2] = "North Bot";
    game.Names[3] = "East Bot";
    platform_.prompts.clear();
    r.command();
    ASSERT_EQ(platform_.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts[0].prompt, r.prompt);
    EXPECT_EQ(platform_.prompts[0].title, r.title);
    EXPECT_EQ(platform_.prompts[0].defaultEntry, r.def);
    EXPECT_EQ(game.Names[r.seat], "");
    EXPECT_EQ(ReadFile("Names2.dat"), r.fileAfterCancel);
  }
  EXPECT_EQ(game.PlayerName, "Player");
  EXPECT_EQ(FrmMain.LblName[3].Caption, " - Hi ");
}

TEST_F(NamesStatsTest, StatisticsTitleComparesWithExactlyHalf) {
  struct Row {
    int16_t won, played;
    const char* title;
    int16_t icon;
  };
  const Row rows[] = {{3, 5, "   Beating 'Em", 1}, {2, 4, "   They are Winning", 2}, {0, 0, "   They are Winning", 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    game.GamesWon = r.won;
    game.GamesPlayed = r.played;
    MnuView_Click();
    EXPECT_EQ(MFormDeluxe.Label3.Caption, r.title);
    EXPECT_EQ(MFormDeluxe.Picture1.Picture, r.icon);
    EXPECT_EQ(MFormDeluxe.Label1[0].Caption, "O.K");
    EXPECT_FALSE(MFormDeluxe.Pic1[1].Visible);
  }
  game.GamesWon = 3;
  game.GamesPlayed = 5;
  MnuView_Click();
  EXPECT_EQ(MFormDeluxe.Label2.Caption, "Player You are now winning 3 out of  5");
}

TEST_F(NamesStatsTest, ErasePointsAnsweredBothWays) {
  WriteFile("Points.dat", "3,5\r\n");
  game.GamesWon = 3;
  game.GamesPlayed = 5;
  platform_.dialog_policy = [] { return int16_t{1}; };
  ErasePoints_Click();
  EXPECT_EQ(MFormDeluxe.Label2.Caption, "Player Put number of games won and total played back to zero?");
  EXPECT_EQ(MFormDeluxe.Label3.Caption, "   Delete statistics?");
  EXPECT_EQ(game.GamesWon, 3);
  EXPECT_EQ(ReadFile("Points.dat"), "3,5\r\n");

  platform_.dialog_policy = [] { return int16_t{0}; };
  ErasePoints_Click();
  EXPECT_EQ(game.GamesWon, 0);
  EXPECT_EQ(game.GamesPlayed, 0);
  EXPECT_EQ(ReadFile("Points.dat"), "0,0\r\n");
}

TEST_F(NamesStatsTest, WelcomeButtonRecordsThePreferenceAndThePanelStays) {
  CmdDontShow_Click();
  EXPECT_EQ(ReadFile("Welcome.dat"), "#TRUE#\r\n");
  EXPECT_TRUE(IsYes(game.DontShowWelcome));
  EXPECT_TRUE(FrmMain.CmdDontShow.Visible);
  EXPECT_TRUE(FrmMain.lblTitle.Visible);
}

}  // namespace
}  // namespace larkspur
