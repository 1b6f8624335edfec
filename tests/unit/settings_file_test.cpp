// The per-user settings file: the form Qt's settings class wrote, read and kept as it is, and
// whatever stands in its place never waited on, never replaced unless it is a regular file.
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "base/headless_platform.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

// As Qt's settings class writes it, with a group and a comment of someone else's.
constexpr const char* kQtFile =
    "[General]\n"
    "fitTable=true\n"
    "robots=expert\n"
    "windowMaximised=false\n"
    "windowSize=@Size(784 635)\n"
    "\n"
    "[Other]\n"
    "; a note\n"
    "robots=classic\n";

TEST(SettingsTextTest, TheFormQtWroteReadsAsBefore) {
  EXPECT_EQ(SettingInText(kQtFile, "robots"), "expert");
  EXPECT_EQ(SettingInText(kQtFile, "fitTable"), "true");
  EXPECT_EQ(SettingSize(*SettingInText(kQtFile, "windowSize")), (std::pair{784, 635}));
  EXPECT_EQ(SettingInText(kQtFile, "missing"), std::nullopt);
  // keys before any group are in [General]; blanks, CR LF and quotes are not part of a value
  EXPECT_EQ(SettingInText("robots = \"expert\" \r\n[Other]\nx=1\n", "robots"), "expert");
  EXPECT_EQ(SettingInText("[Other]\nrobots=expert\n", "robots"), std::nullopt);

  struct Row {
    const char* text;
    bool flag;
  };
  for (const Row& r : {Row{"true", true}, Row{"false", false}, Row{"FALSE", false}, Row{"0", false}, Row{"", false},
                       Row{"1", true}, Row{"yes", true}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(SettingIsTrue(r.text), r.flag);
  }
  for (const char* bad : {"@Size(784)", "Size(1 2)", "@Size(1 2", "@Size(a b)", "@Size(1  2)"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SettingSize(bad), std::nullopt);
  }
  EXPECT_EQ(SizeSetting(800, 600), "@Size(800 600)");
}

TEST(SettingsTextTest, ASetChangesItsLineAndKeepsEveryOther) {
  struct Row {
    const char* name;
    std::string before;
    std::vector<std::pair<std::string, std::string>> values;
    std::string after;
  };
  const Row rows[] = {
      {"a new file", "", {{"fitTable", "true"}}, "[General]\nfitTable=true\n"},
      {"the file Qt wrote",
       kQtFile,
       {{"robots", "classic"}, {"windowSize", "@Size(800 600)"}},
       "[General]\nfitTable=true\nrobots=classic\nwindowMaximised=false\nwindowSize=@Size(800 600)\n\n"
       "[Other]\n; a note\nrobots=classic\n"},
      {"a key not yet there goes to the end of [General]",
       "[General]\nrobots=expert\n\n[Other]\nx=1\n",
       {{"fitTable", "false"}},
       "[General]\nrobots=expert\nfitTable=false\n\n[Other]\nx=1\n"},
      {"no [General] group",
       "[Other]\nx=1\n",
       {{"robots", "expert"}},
       "[General]\nrobots=expert\n\n[Other]\nx=1\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string after = TextWithSettings(r.before, r.values);
    EXPECT_EQ(after, r.after);
    for (const auto& [key, value] : r.values) EXPECT_EQ(SettingInText(after, key), value);
  }
}

TEST(SettingsTextTest, TheFileIsQtsOneAndNoneWithoutAHome) {
  EXPECT_EQ(LocateSettingsFile("/x/config", "/home/a", "/home/b"), "/x/config/Larkspur/Larkspur.conf");
  EXPECT_EQ(LocateSettingsFile("relative", "/home/a", "/home/b"), "/home/a/.config/Larkspur/Larkspur.conf");
  EXPECT_EQ(LocateSettingsFile(nullptr, "", "/home/b"), "/home/b/.config/Larkspur/Larkspur.conf");
  EXPECT_EQ(LocateSettingsFile(nullptr, nullptr, ""), "");
}

class SettingsFileTest : public ::testing::Test {
 public:  // the table rows below reach in through lambdas
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("larkspur-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Larkspur");
    SetPlatform(&platform_);
    ForgetSettingsProblems();
  }
  void TearDown() override {
    ForgetSettingsProblems();
    SetPlatform(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File() const { return (dir_ / "Larkspur" / "Larkspur.conf").string(); }
  std::string Contents(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  HeadlessPlatform platform_;
};

TEST_F(SettingsFileTest, AFileThatIsNotThereIsMadeWithItsFolder) {
  fs::remove_all(dir_ / "Larkspur");
  EXPECT_EQ(ReadSetting(File(), "robots"), std::nullopt);
  WriteSettings(File(), {{"robots", "expert"}});
  EXPECT_EQ(ReadSetting(File(), "robots"), "expert");
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::owner_all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(platform_.message_boxes.empty());
  // no home: nothing read, written or told
  WriteSettings("", {{"robots", "expert"}});
  EXPECT_EQ(ReadSetting("", "robots"), std::nullopt);
  EXPECT_TRUE(platform_.message_boxes.empty());
}

// A write that was killed leaves its temporary file; the next session's first write clears it.
TEST_F(SettingsFileTest, TheTemporaryFileOfAKilledWriteIsCleared) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const fs::path temp = dir_ / "Larkspur" / (".Larkspur.conf." + std::to_string(child) + ".0.tmp");
  std::ofstream(temp) << "[General]\n";
  WriteSettings(File(), {{"robots", "expert"}});
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(ReadSetting(File(), "robots"), "expert");
}

// Whatever stands there: the read gives the usual settings at once, the write replaces only a
// regular file, and the trouble is told once in the session.
TEST_F(SettingsFileTest, WhatStandsInTheFilesPlaceIsNeverWaitedOnNorReplaced) {
  struct Row {
    const char* name;
    std::function<bool(SettingsFileTest&)> make;  // false: this system cannot make it
    const char* node;                             // what must be left as it was
    bool readTold;
  };
  const Row rows[] = {
      {"a pipe", [](SettingsFileTest& t) { return ::mkfifo(t.File().c_str(), 0600) == 0; },
       "Larkspur/Larkspur.conf", true},
      {"a link to a pipe",
       [](SettingsFileTest& t) {
         fs::create_symlink(t.dir_ / "pipe", t.File());
         return ::mkfifo((t.dir_ / "pipe").c_str(), 0600) == 0;
       },
       "pipe", true},
      // a device node of the test's own, the same device as /dev/null: never the system's
      {"a link to a device node",
       [](SettingsFileTest& t) {
         fs::create_symlink(t.dir_ / "null", t.File());
         return ::mknod((t.dir_ / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
       },
       "null", true},
      {"a folder", [](SettingsFileTest& t) { return fs::create_directory(t.File()); }, "Larkspur/Larkspur.conf",
       true},
      // read-only is kept read-only, also for root
      {"a read-only file",
       [](SettingsFileTest& t) {
         std::ofstream(t.File()) << "[General]\nrobots=expert\n";
         fs::permissions(t.File(), fs::perms::owner_read | fs::perms::group_read);
         return true;
       },
       "Larkspur/Larkspur.conf", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Larkspur");
    ForgetSettingsProblems();
    platform_.message_boxes.clear();
    if (!r.make(*this)) {
      std::cout << "skipped \"" << r.name << "\": it cannot be made here\n";
      continue;
    }
    struct stat was {};
    ASSERT_EQ(::lstat((dir_ / r.node).c_str(), &was), 0);
    const std::string before = fs::is_regular_file(dir_ / r.node) ? Contents(dir_ / r.node) : "";

    const auto robots = ReadSetting(File(), "robots");
    ASSERT_EQ(platform_.message_boxes.size(), r.readTold ? 1u : 0u);
    if (r.readTold) {
      EXPECT_EQ(robots, std::nullopt);
      EXPECT_EQ(platform_.message_boxes[0].text.rfind("Larkspur cannot read its settings (", 0), 0u);
      EXPECT_NE(platform_.message_boxes[0].text.find("The game plays on with the usual settings."),
                std::string::npos);
    }
    WriteSettings(File(), {{"robots", "classic"}});
    WriteSettings(File(), {{"fitTable", "true"}});
    ASSERT_EQ(platform_.message_boxes.size(), 1u);
    if (!r.readTold) {
      EXPECT_EQ(platform_.message_boxes[0].text.rfind("Larkspur cannot save its settings (", 0), 0u);
    }

    struct stat is {};
    ASSERT_EQ(::lstat((dir_ / r.node).c_str(), &is), 0);
    EXPECT_EQ(is.st_mode, was.st_mode);
    EXPECT_EQ(is.st_ino, was.st_ino);
    if (!before.empty()) {
      EXPECT_EQ(Contents(dir_ / r.node), before);
    }
    EXPECT_FALSE(fs::exists(File() + ".damaged"));
  }
}

// Too large to be ours: the usual settings, told once; the first write keeps it aside as the
// data files are kept, and starts the settings afresh.
TEST_F(SettingsFileTest, AnOversizedFileIsKeptAsideAndTheSettingsStartAfresh) {
  std::ofstream(File()) << "[General]\nrobots=expert\n";
  fs::resize_file(File(), 100u << 20);
  EXPECT_EQ(ReadSetting(File(), "robots"), std::nullopt);
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  WriteSettings(File(), {{"fitTable", "true"}});
  EXPECT_EQ(platform_.message_boxes.size(), 1u);
  EXPECT_EQ(Contents(File()), "[General]\nfitTable=true\n");
  EXPECT_EQ(fs::file_size(File() + ".damaged"), 100u << 20);
  EXPECT_EQ(ReadSetting(File(), "fitTable"), "true");
}

}  // namespace
}  // namespace larkspur
