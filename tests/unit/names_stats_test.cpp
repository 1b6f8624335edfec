/*
 * Checks the commands that rename players, show or erase the statistics and store the welcome
 * preference, through their effect on the game state, the forms and the data files. Each test
 * begins with a fresh install read by Form_Load, which is where names such as West Bot come from.
 * The policies set on the platform give the user's answers, and its prompts and message_boxes keep
 * what was shown. The human's name is held twice, in game.PlayerName and in game.Names[0], and
 * both must change together.
 */
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/menu_commands.h"
#include "app/names_stats.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "storage/data_files.h"
#include "storage/names.h"
#include "storage/record.h"

namespace larkspur {
namespace {

using namespace std::string_literals;

class NamesStatsTest : public testing::AppFixture {
 protected:
  // The order matters: the base fixture is set up first, then the files are written, and only then
  // can Form_Load read them.
  void SetUp() override {
    AppFixture::SetUp();
    WriteFreshInstall();
    Form_Load();
  }
};

TEST_F(NamesStatsTest, RenamingWestWritesAllFourNamesAndTheLabel) {
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return "Lefty"; };
  MnuNameBot1_Click();
  // A rename writes the whole line again in seat order, with each name in quotes, although only
  // one of them changed.
  EXPECT_EQ(ReadFile("Names2.dat"), "\"Player\",\"Lefty\",\"North Bot\",\"East Bot\"\r\n");
  EXPECT_EQ(game.Names[1], "Lefty");
  // A robot's label also greets the human by name, so renaming the human has to refresh the
  // robots' labels too.
  EXPECT_EQ(FrmMain.LblName[1].Caption, "Lefty- Welcome Player");
  ASSERT_EQ(platform_.prompts.size(), 1u);
  EXPECT_EQ(platform_.prompts[0].prompt, "Replace West Robot with name of your choice?");
  EXPECT_EQ(platform_.prompts[0].title, "Enter name of West Bot");
  EXPECT_EQ(platform_.prompts[0].defaultEntry, "West Bot");
}

// One rename command with the texts its prompt must show. The seat indexes both game.Names and
// FrmMain.LblName, and 0 is the human.
struct NameCommand {
  void (*command)();
  const char* menu;
  const char* prompt;
  const char* title;
  const char* def;
  int seat;
};
const NameCommand kNameCommands[] = {
    {MnuPname_Click, "MnuPname", "Replace name Player?", "Enter your name ", "You name please", 0},
    {MnuNameBot1_Click, "MnuNameBot1", "Replace West Robot with name of your choice?", "Enter name of West Bot",
     "West Bot", 1},
    {MnuNameBot2_Click, "MnuNameBot2", "Replace North Robot with name of your choice?", "Enter name of North Bot",
     "North Bot", 2},
    {MnuBot3Name_Click, "MnuBot3Name", "Replace East Robot with name of your choice?", "Enter name of East Bot",
     "East Bot", 3},
};

// Cancel keeps what the player had: the name, its file and its label (here a bid of the hand
// in progress) stay as they were.
TEST_F(NamesStatsTest, EachPromptHasItsTextsAndCancelKeepsTheName) {
  const std::string file = "\"Ann\",\"Bob\",\"Cy\",\"Di\"\r\n";
  // An empty optional means Cancel. It differs from an empty string, which is an entry confirmed
  // with OK and does replace the name.
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return std::nullopt; };
  for (const NameCommand& c : kNameCommands) {
    SCOPED_TRACE(c.title);
    WriteFile("Names2.dat", file);
    game.PlayerName = game.Names[0] = "Ann";
    game.Names[1] = "Bob";
    game.Names[2] = "Cy";
    game.Names[3] = "Di";
    // A text that no rename would produce, so a label refreshed by mistake would show up.
    for (auto& label : FrmMain.LblName) label.Caption = "bids 3";
    // Prompts pile up on the platform, so they are cleared for each command to keep the expected
    // count at one.
    platform_.prompts.clear();
    c.command();
    ASSERT_EQ(platform_.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts[0].prompt, c.prompt);
    EXPECT_EQ(platform_.prompts[0].title, c.title);
    EXPECT_EQ(platform_.prompts[0].defaultEntry, c.def);
    EXPECT_EQ(platform_.prompts[0].maxLength, kMaxNameLength);
    EXPECT_EQ(game.Names[c.seat], (std::array<const char*, 4>{"Ann", "Bob", "Cy", "Di"}[c.seat]));
    EXPECT_EQ(game.PlayerName, "Ann");
    EXPECT_EQ(ReadFile("Names2.dat"), file);
    EXPECT_EQ(FrmMain.LblName[c.seat].Caption, "bids 3");
  }
}

TEST_F(NamesStatsTest, AnEmptyEntryOkedEmptiesTheName) {
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return ""; };
  MnuPname_Click();
  EXPECT_EQ(game.PlayerName, "");
  EXPECT_EQ(game.Names[0], "");
  EXPECT_EQ(ReadFile("Names2.dat"), "\"\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
  EXPECT_EQ(FrmMain.LblName[0].Caption, "");
}

// Whatever is typed or pasted into a prompt, the next start reads all four names back, each in
// its seat.
TEST_F(NamesStatsTest, WhatAPromptTakesComesBackWholeAtTheNextStart) {
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // One character takes three bytes here and four in the other. Thirty of either must be kept, 90
  // or 120 bytes, so the limit has to count characters and not bytes.
  const std::string kanji = "\xE6\xBC\xA2", clef = "\xF0\x9D\x84\x9E";
  const std::string open = "\xE2\x80\x9C", close = "\xE2\x80\x9D";
  struct Row {
    const char* name;
    std::string typed, stored;
  };
  // A straight quote would end a name in the file, so it is stored as a curly one. It opens at the
  // start, after a blank or line break, or after another opening quote, and closes after a letter.
  // Thus fifty quotes in a row become thirty opening ones. Control characters are dropped, yet the
  // line break before Bo still makes the next quote an opening one. The last row needs the s
  // suffix, since a plain literal would end at the NUL.
  const Row rows[] = {
      {"40,000 CJK characters pasted", times(kanji, 40000), times(kanji, 30)},
      {"40,000 characters of four bytes", times(clef, 40000), times(clef, 30)},
      {"quote before a comma", "Al\", \"Bo", "Al" + close + ", " + open + "Bo"},
      {"quote before a blank and a comma", "Al\" , Bo", "Al" + close + " , Bo"},
      {"quotes all round", "\"Jo\" \"Bo\"", open + "Jo" + close + " " + open + "Bo" + close},
      {"nothing but quotes", times("\"", 50), times(open, 30)},
      {"pasted line break and tab", "Jo\r\n\"Bo\"\tX", "Jo" + open + "Bo" + close + "X"},
      {"NUL and escape", "A\0B\x1B"s, "AB"},
  };
  for (const Row& r : rows) {
    for (const NameCommand& c : kNameCommands) {
      SCOPED_TRACE(std::string(r.name) + ", " + c.title);
      // Files and state start anew for each pair of row and command, so a name stored for one seat
      // cannot help or spoil the next.
      WriteFreshInstall();
      game = GameState{};
      Form_Load();
      const std::string typed = r.typed;
      // The policy ignores the maximum length it is offered, so the cut to thirty characters has
      // to happen in the game after the text comes back.
      platform_.input_policy = [typed](const std::string&, const std::string&, const std::string&) {
        return typed;
      };
      c.command();
      ASSERT_EQ(game.Names[c.seat], r.stored);
      EXPECT_LE(ReadFile("Names2.dat").size(), kMaxDataFileSize);

      // Wiping the state imitates a restart: whatever is found afterwards must have come from the
      // files.
      game = GameState{};
      platform_.message_boxes.clear();
      Form_Load();
      // The text after << is evaluated only when the check fails, and then there is a box at index
      // 0 to read.
      EXPECT_TRUE(platform_.message_boxes.empty()) << platform_.message_boxes[0].text;
      std::array<std::string, 4> expected = {"Player", "West Bot", "North Bot", "East Bot"};
      // Only the renamed seat differs from the defaults. A comma or quote that split the stored
      // name would push the later names into wrong seats.
      expected[static_cast<size_t>(c.seat)] = r.stored;
      EXPECT_EQ(game.PlayerName, expected[0]);
      EXPECT_EQ(game.Names[0], expected[0]);
      EXPECT_EQ(game.Names[1], expected[1]);
      EXPECT_EQ(game.Names[2], expected[2]);
      EXPECT_EQ(game.Names[3], expected[3]);
    }
  }
}

// The file cannot be written: the labels show the name the game now uses, and the trap says
// which file was not saved.
TEST_F(NamesStatsTest, AFailedSaveShowsTheNewNameAndSaysTheFileWasNotSaved) {
  const std::string file = ReadFile("Names2.dat");
  // The data path now points to a folder that was not created, so saving fails while the old file
  // stays in the real one.
  platform_.data_path = (dir_ / "gone").string();
  platform_.input_policy = [](const std::string&, const std::string&, const std::string&) { return "Lefty"; };
  const std::pair<const char*, const char*> cases[] = {
      {"MnuPname", "MnuPname_Click"},
      {"MnuNameBot1", "MnuNameBot1_Click"},
  };
  for (auto [menu, procedure] : cases) {
    SCOPED_TRACE(procedure);
    platform_.message_boxes.clear();
    DispatchEvent(MenuEvent(menu));
    ASSERT_EQ(platform_.message_boxes.size(), 1u);
    const std::string& box = platform_.message_boxes[0].text;
    EXPECT_NE(box.find(std::string("Unexpected error in procedure: ") + procedure), std::string::npos) << box;
    EXPECT_NE(box.find(DataFile("Names2.dat") + " could not be saved"), std::string::npos) << box;
  }
  EXPECT_EQ(game.PlayerName, "Lefty");
  EXPECT_EQ(game.Names[1], "Lefty");
  EXPECT_EQ(FrmMain.LblName[0].Caption, "Lefty");
  // The policy gives the same answer both times, so West and the human are both called Lefty.
  // North was not renamed, but its greeting changes with the human's name.
  EXPECT_EQ(FrmMain.LblName[1].Caption, "Lefty- Welcome Lefty");
  EXPECT_EQ(FrmMain.LblName[2].Caption, "North Bot - Hello and Welcome Lefty");
  EXPECT_EQ(ReadFile("Names2.dat"), file);
}

TEST_F(NamesStatsTest, StatisticsTitleComparesWithExactlyHalf) {
  struct Row {
    int16_t won, played;
    const char* title;
    int16_t icon;
  };
  // Winning means more than half: 3 of 5 is above 2.5, while 2 of 4 is exactly half and counts as
  // losing. With no games played, 0 is not more than 0, so that row gets the losing title as well.
  const Row rows[] = {
      {3, 5, "   Beating 'Em", 1}, {2, 4, "   They are Winning", 2}, {0, 0, "   They are Winning", 2}};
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
  // File and state are given the same numbers, so each can be checked separately for a change.
  WriteFile("Points.dat", "3,5\r\n");
  game.GamesWon = 3;
  game.GamesPlayed = 5;
  // Answer 1 is the second button, which refuses. It is tried first because the erasing answer
  // would leave no numbers to protect.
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
  // The state changes at once, without the file being read again.
  EXPECT_TRUE(IsYes(game.DontShowWelcome));
  EXPECT_TRUE(FrmMain.CmdDontShow.Visible);
  EXPECT_TRUE(FrmMain.lblTitle.Visible);
}

}  // namespace
}  // namespace larkspur
