/*
 * Checks the help window, the About box, the search for a system information tool and the help
 * text that ships with the game. Tests call the click handlers directly, then read the outcome
 * from the global forms frmHelp and frmAbout and from what the headless platform recorded: message
 * boxes and started programs. Inputs are set up beforehand as files in the test's folder, entries
 * in the platform's fake registry, or a search path passed as a string. The last test stands
 * apart: it reads the real help file and compares it with the real menus.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/help_about.h"
#include "app/session.h"
#include "app/sysinfo.h"
#include "app_fixture.h"
#include "file_permissions.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "rtf/rtf_reader.h"

namespace larkspur {
namespace {

class HelpAboutTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The forms are globals that outlive a single test, so without this a window left open or a
    // LoadCount above zero would carry over into the next one.
    ResetHelpForms();
  }
  // Returns every box text in order, so comparing it with a one-element list checks the wording
  // and also that no second box appeared.
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& b : platform_.message_boxes) m.push_back(b.text);
    return m;
  }
};

TEST_F(HelpAboutTest, MissingHelpFileOnlySaysSo) {
  MnuRules_Click();
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  EXPECT_EQ(platform_.message_boxes[0].text, "Helpfile is not available");
  EXPECT_EQ(platform_.message_boxes[0].icon, MsgIcon::None);
  EXPECT_FALSE(frmHelp.Visible);
  // A count of zero shows that the absence was noticed before the text box was asked to load
  // anything.
  EXPECT_EQ(frmHelp.rtbHelp.LoadCount, 0u);
}

TEST_F(HelpAboutTest, EachChoiceReloadsTheFile) {
  WriteFile("QuenbyHelp.rtf", "{\\rtf1 First text\\par}");
  MnuRules_Click();
  ASSERT_TRUE(frmHelp.Visible);
  EXPECT_TRUE(platform_.message_boxes.empty());
  EXPECT_EQ(frmHelp.Caption, "Larkspur Help");
  EXPECT_TRUE(frmHelp.rtbHelp.Locked);
  EXPECT_EQ(frmHelp.rtbHelp.Document.PlainText(), "First text");
  // Kept for comparison because the counter runs on while the form is only hidden; a higher value
  // later proves a real reload.
  const uint64_t loads = frmHelp.rtbHelp.LoadCount;

  btnClose_Click();
  EXPECT_FALSE(frmHelp.Visible);
  EXPECT_TRUE(frmHelp.Loaded);  // hidden, not closed

  WriteFile("QuenbyHelp.rtf", "{\\rtf1 Second text\\par}");
  MnuRules_Click();
  EXPECT_TRUE(frmHelp.Visible);
  EXPECT_EQ(frmHelp.rtbHelp.Document.PlainText(), "Second text");
  EXPECT_GT(frmHelp.rtbHelp.LoadCount, loads);

  // chosen again while open: read again all the same
  WriteFile("QuenbyHelp.rtf", "{\\rtf1 Third\\par}");
  MnuRules_Click();
  EXPECT_EQ(frmHelp.rtbHelp.Document.PlainText(), "Third");
}

TEST_F(HelpAboutTest, FolderEndingInSeparatorGetsNoSecondOne) {
  WriteFile("QuenbyHelp.rtf", "{\\rtf1 x}");
  // With the slash already there, plain joining would give "//QuenbyHelp.rtf"; the expected
  // FileName has exactly one separator.
  platform_.app_path = dir_.string() + "/";
  MnuRules_Click();
  ASSERT_TRUE(frmHelp.Visible);
  EXPECT_EQ(frmHelp.rtbHelp.FileName, dir_.string() + "/QuenbyHelp.rtf");
}

TEST_F(HelpAboutTest, BrokenHelpFileShowsWhatCanBeRead) {
  // The text stops inside a \' escape, which takes two hex digits, and with both groups still
  // open. The half escape adds no character, the text before it is kept, and no message is shown.
  WriteFile("QuenbyHelp.rtf", "{\\rtf1 Readable {\\b part\\'4");
  MnuRules_Click();
  EXPECT_TRUE(platform_.message_boxes.empty());
  ASSERT_TRUE(frmHelp.Visible);
  EXPECT_EQ(frmHelp.rtbHelp.Document.PlainText(), "Readable part");
}

// A file as large as the window shows in about a second is shown; one byte more is refused
// at once, whatever it holds, and the window is left as it was.
TEST_F(HelpAboutTest, HelpFileLargerThanTheLimitIsRefused) {
  const std::string body = "{\\rtf1 ";
  // The opening is 7 characters and the closing brace 1, so limit - 8 letters make a file of
  // exactly kMaxHelpFileBytes. The same subtraction gives the expected text length below.
  std::string atLimit = body + std::string(static_cast<size_t>(kMaxHelpFileBytes) - body.size() - 1, 'x') + "}";
  ASSERT_EQ(static_cast<long long>(atLimit.size()), kMaxHelpFileBytes);
  WriteFile("QuenbyHelp.rtf", atLimit);
  MnuRules_Click();
  EXPECT_TRUE(platform_.message_boxes.empty());
  ASSERT_TRUE(frmHelp.Visible);
  EXPECT_EQ(frmHelp.rtbHelp.Document.PlainText().size(), atLimit.size() - body.size() - 1);
  btnClose_Click();
  const uint64_t loads = frmHelp.rtbHelp.LoadCount;

  // The extra space falls after the closing brace, so the RTF itself is as good as before and only
  // the size can cause the refusal. The unchanged LoadCount shows the text box was not touched.
  WriteFile("QuenbyHelp.rtf", atLimit + " ");
  MnuRules_Click();
  ASSERT_EQ(Messages(), std::vector<std::string>{"Helpfile is too large to show"});
  EXPECT_EQ(platform_.message_boxes[0].icon, MsgIcon::None);
  EXPECT_FALSE(frmHelp.Visible);
  EXPECT_EQ(frmHelp.rtbHelp.LoadCount, loads);
}

TEST_F(HelpAboutTest, HelpFileThatCannotBeReadIsTrapped) {
  WriteFile("QuenbyHelp.rtf", "{\\rtf1 x}");
  std::filesystem::permissions(dir_ / "QuenbyHelp.rtf", std::filesystem::perms::none);
  {
    // Root can normally read a file whatever its mode bits say, so the click runs while this guard
    // is held. If it is not active the test stops, since the read could then succeed.
    testing::PermissionBitsBindRoot bound;
    ASSERT_TRUE(bound.active());
    MnuRules_Click();
  }
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  // A failed read takes a different way out from an absent or oversized file: the handler's error
  // trap reports it, with the Critical icon and the handler's name in the text.
  EXPECT_EQ(platform_.message_boxes[0].icon, MsgIcon::Critical);
  EXPECT_NE(platform_.message_boxes[0].text.find("MnuRules_Click"), std::string::npos);
  EXPECT_FALSE(frmHelp.Visible);
}

TEST_F(HelpAboutTest, AboutBoxTexts) {
  MnuAbout_Click();
  ASSERT_TRUE(frmAbout.Loaded);
  EXPECT_TRUE(frmAbout.Visible);
  EXPECT_EQ(frmAbout.Caption, "About Larkspur");
  EXPECT_EQ(frmAbout.lblTitle.Caption, "Larkspur");
  EXPECT_EQ(frmAbout.lblVersion.Caption, "Version 2.0.5");
  EXPECT_EQ(frmAbout.lblDescription.Caption, "Larkspur - a  challenging and enjoyable card game .");
  EXPECT_FALSE(frmAbout.lblDisclaimer.Caption.empty());
  EXPECT_EQ(frmAbout.cmdOK.Caption, "&OK");
  EXPECT_EQ(frmAbout.cmdSysInfo.Caption, "&System Info...");
}

TEST_F(HelpAboutTest, OkClosesTheBoxAndTheNextOneIsNew) {
  MnuAbout_Click();
  const uint64_t first = frmAbout.Instance;
  // A marker on the open box: if the next About reused this form instead of building a new one,
  // the altered title would still be there.
  frmAbout.lblTitle.Caption = "changed while open";
  cmdOK_Click();
  EXPECT_FALSE(frmAbout.Loaded);
  EXPECT_FALSE(frmAbout.Visible);

  MnuAbout_Click();
  EXPECT_NE(frmAbout.Instance, first);
  EXPECT_EQ(frmAbout.lblTitle.Caption, "Larkspur");

  // choosing About while the box is open shows the same box
  const uint64_t second = frmAbout.Instance;
  MnuAbout_Click();
  EXPECT_EQ(frmAbout.Instance, second);
}

// A platform whose program start fails, as when the tool found cannot be run.
class FailingStartPlatform : public HeadlessPlatform {
 public:
  // The base class still handles the call, but its result is dropped and failure is reported,
  // whatever the program.
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
    HeadlessPlatform::StartProgram(program, args);
    return false;
  }
};

// One row of the table below: what the registry and the folder hold, and which program should
// start.
struct SysInfoCase {
  const char* name;
  // An absent value and an empty one are different cases: nullopt writes no registry entry, while
  // "" writes an entry with nothing in it.
  std::optional<std::string> pathValue;
  const char* folderValue;  // nullptr: absent; "@" stands for the test's folder
  bool exeInFolder;
  const char* started;  // nullptr: the message instead; "@" stands for the test's folder
};

class SysInfoTest : public HelpAboutTest, public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(SysInfoTest, StartsTheToolOrSaysItIsUnavailable) {
  const SysInfoCase& c = GetParam();
  // Only a leading "@" is replaced, because the folder is not known when the table is built:
  // "@/MSINFO32.EXE" becomes the test folder followed by "/MSINFO32.EXE".
  auto at = [&](const char* s) {
    std::string v = s;
    if (v.rfind('@', 0) == 0) v = dir_.string() + v.substr(1);
    return v;
  };
  // The fake registry is a flat map, keyed by the key path, a backslash and the value name.
  if (c.pathValue) platform_.registry[std::string(gREGKEYSYSINFO) + "\\" + gREGVALSYSINFO] = *c.pathValue;
  if (c.folderValue)
    platform_.registry[std::string(gREGKEYSYSINFOLOC) + "\\" + gREGVALSYSINFOLOC] = at(c.folderValue);
  // An empty file is enough, since the headless platform records the start and the lookup needs
  // only the file's presence.
  if (c.exeInFolder) WriteFile("MSINFO32.EXE", "");

  cmdSysInfo_Click();
  if (c.started) {
    EXPECT_TRUE(platform_.message_boxes.empty());
    ASSERT_EQ(platform_.started_programs.size(), 1u);
    // The whole recorded entry is compared, so the path must stand alone, with no arguments after
    // it.
    EXPECT_EQ(platform_.started_programs[0], std::vector<std::string>{at(c.started)});
  } else {
    EXPECT_EQ(Messages(), std::vector<std::string>{"System Information Is Unavailable At This Time"});
  }
}

// The path value is preferred to the folder value, and the folder counts only if the program is in
// it. "/usr/bin/kinfocenter" has 20 characters; the explicit length 21 keeps the trailing zero in
// the string, and the started path must come without it. An empty value and one of 1025 characters
// both end in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysInfoTest,
    ::testing::Values(SysInfoCase{"NoValues", std::nullopt, nullptr, false, nullptr},
                      SysInfoCase{"PathValue", "/usr/bin/gnome-system-monitor", nullptr, false,
                                  "/usr/bin/gnome-system-monitor"},
                      SysInfoCase{"PathValueWinsOverFolder", "/usr/bin/hardinfo", "@", true, "/usr/bin/hardinfo"},
                      SysInfoCase{"PathValueEndingInZero", std::string("/usr/bin/kinfocenter\0", 21), nullptr,
                                  false, "/usr/bin/kinfocenter"},
                      SysInfoCase{"FolderWithTheProgram", std::nullopt, "@", true, "@/MSINFO32.EXE"},
                      SysInfoCase{"FolderWithoutTheProgram", std::nullopt, "@", false, nullptr},
                      SysInfoCase{"EmptyPathValue", "", nullptr, false, nullptr},
                      SysInfoCase{"TooLongForTheBuffer", std::string(1025, 'x'), nullptr, false, nullptr}),
    [](const ::testing::TestParamInfo<SysInfoCase>& i) { return i.param.name; });

TEST_F(HelpAboutTest, ToolThatFailsToStartGivesTheMessage) {
  FailingStartPlatform failing;
  failing.registry[std::string(gREGKEYSYSINFO) + "\\" + gREGVALSYSINFO] = "/nowhere/tool";
  SetPlatform(&failing);
  // The event handler is set on a platform object, so the replacement needs its own.
  failing.SetEventHandler(DispatchEvent);
  StartSysInfo();
  ASSERT_EQ(failing.message_boxes.size(), 1u);
  EXPECT_EQ(failing.message_boxes[0].text, "System Information Is Unavailable At This Time");
}

// The result is -1 for success and 0 for failure. On failure the output string is emptied, so a
// caller cannot mistake its old content for a value that was read.
TEST_F(HelpAboutTest, GetKeyValueReportsWhatItRead) {
  platform_.registry["K\\V"] = "text";
  std::string val = "old";
  EXPECT_EQ(GetKeyValue(HKEY_LOCAL_MACHINE, "K", "V", val), -1);
  EXPECT_EQ(val, "text");
  EXPECT_EQ(GetKeyValue(HKEY_LOCAL_MACHINE, "K", "Missing", val), 0);
  EXPECT_EQ(val, "");
  val = "old";
  EXPECT_EQ(GetKeyValue(static_cast<int32_t>(0x80000001u), "K", "V", val), 0);  // another root
  EXPECT_EQ(val, "");
}

class FindToolTest : public testing::AppFixture {
 protected:
  // Writes a small script and then replaces its whole mode: owner_all makes it runnable,
  // owner_read leaves it without any execute bit.
  void Tool(const std::string& sub, const std::string& name, bool executable = true) {
    std::filesystem::create_directories(dir_ / sub);
    const auto p = dir_ / sub / name;
    std::ofstream(p) << "#!/bin/sh\n";
    std::filesystem::permissions(
        p, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
  }
  std::string D(const std::string& sub) { return (dir_ / sub).string(); }
};

TEST_F(FindToolTest, FirstToolOfTheListWinsOverPathOrder) {
  Tool("a", "hardinfo");
  Tool("b", "kinfocenter");
  // Tool names are tried in order of preference, each across all folders: kinfocenter in the
  // second folder beats hardinfo in the first, and gnome-system-monitor in the third beats both.
  EXPECT_EQ(FindSysInfoTool(D("a") + ":" + D("b")), D("b") + "/kinfocenter");
  Tool("c", "gnome-system-monitor");
  EXPECT_EQ(FindSysInfoTool(D("a") + ":" + D("b") + ":" + D("c")), D("c") + "/gnome-system-monitor");
}

TEST_F(FindToolTest, SkipsFilesItCannotRunAndRelativeFolders) {
  Tool("a", "gnome-system-monitor", false);  // no execute bit: not even root may run it
  EXPECT_EQ(FindSysInfoTool(D("a")), std::nullopt);
  // Folders usually carry execute bits too, so a check of the mode alone would take this one for a
  // program.
  std::filesystem::create_directories(dir_ / "a" / "hardinfo");  // a folder is not a program
  EXPECT_EQ(FindSysInfoTool(D("a")), std::nullopt);

  Tool("rel", "kinfocenter");
  const auto cwd = std::filesystem::current_path();
  // The working folder now holds a runnable kinfocenter, which an empty entry or "." in the search
  // path would find if it were followed.
  std::filesystem::current_path(dir_ / "rel");
  EXPECT_EQ(FindSysInfoTool(":.:rel"), std::nullopt);  // the current folder is never searched
  // The working folder belongs to the whole process, so it is put back before anything else runs.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(FindSysInfoTool(""), std::nullopt);
}

TEST_F(FindToolTest, OnlyTheProgramPathHasALinuxValue) {
  EXPECT_EQ(LinuxRegistryValue(gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC), std::nullopt);
  EXPECT_EQ(LinuxRegistryValue(gREGKEYSYSINFO, "OTHER"), std::nullopt);
}

// The help text shipped with the game: it must read as RTF and cover what the game has.
TEST(HelpFile, CoversTheGameAndEveryCommand) {
  // Read from the source tree in binary mode, so the reader gets the bytes exactly as stored.
  std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/assets/QuenbyHelp.rtf", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const rtf::Document doc = rtf::ReadRtf(bytes);
  ASSERT_TRUE(doc.isRtf);
  EXPECT_FALSE(doc.truncated);

  // Points into doc, which stays alive and unchanged to the end of the test. The heading is
  // recognised by its exact text, then checked for bold and a size above 12.
  const rtf::Paragraph* scoring = nullptr;
  for (const auto& p : doc.paragraphs)
    if (p.PlainText() == "Scoring") scoring = &p;
  ASSERT_NE(scoring, nullptr) << "a Scoring heading";
  EXPECT_TRUE(scoring->runs[0].format.bold);
  EXPECT_GT(scoring->runs[0].format.size, 12.0);

  const std::string text = doc.PlainText();
  // Every command of the menus, by its caption and shortcut as the menus have them: a new
  // command without its line in the help fails here.
  ResetForms();
  std::vector<std::string> commands;
  // A std::function, because the lambda has to call itself for submenus. Entries without a
  // command, such as a menu's own title, add nothing themselves, but their children are still
  // visited.
  std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& e : entries) {
      collect(e.Children);
      if (!e.HasCommand) continue;
      std::string caption;
      for (char c : e.Caption)
        if (c != '&') caption += c;
      // The help must print a command just as built here: a caption "&Open" with shortcut "Ctrl+O"
      // is looked for as "Open (Ctrl+O)".
      commands.push_back(e.Shortcut.empty() ? caption : caption + " (" + e.Shortcut + ")");
    }
  };
  collect(FrmMain.Menus);
  // Guards the loop below, which would pass without checking anything if the menus came back
  // empty.
  ASSERT_GE(commands.size(), 15u);
  for (const std::string& command : commands) EXPECT_NE(text.find(command), std::string::npos) << command;

  // What the player does besides the menus: keys, the screen reader, where the files are.
  for (const char* must : {"Playing by keys", "Enter or Space", "Tab again goes back", "Home, End",
                           "Escape closes it", "screen reader", "Orca", "not playable", "from the next deal",
                           "~/.local/share/larkspur", "beside the program", "/usr/share/larkspur"})
    EXPECT_NE(text.find(must), std::string::npos) << must;
  // Cancel keeps a name: it never empties it.
  EXPECT_EQ(text.find("Cancel leaves the name empty"), std::string::npos);
  EXPECT_NE(text.find("leave the name as it was"), std::string::npos);

  // The suit signs and the bullet are not ASCII, so these also check that the RTF reader decodes
  // such characters into the same encoding as the literals here.
  for (const char* must : {"South deals: \u2665 Hearts", "West deals: \u2666 Diamonds", "North deals: \u2663 Clubs",
                           "East deals: \u2660 Spades", "300", "Save and Exit", "SaveGame.dat", "Names2.dat",
                           "Points.dat", "Welcome.dat", "\u2022\t"})
    EXPECT_NE(text.find(must), std::string::npos) << must;
}

}  // namespace
}  // namespace larkspur
