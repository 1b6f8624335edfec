// Self-play on a data folder of its own: what the folder holds at the start, and what the whole
// game leaves in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/errors.h"
#include "tools/selfplay_run.h"

namespace larkspur::selfplay {
namespace {

namespace fs = std::filesystem;

class SelfPlayDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("larkspur-selfplay-data-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PutFreshFiles(const fs::path& dir) {
    Put(dir / "SaveGame.dat", "0,0,#FALSE#\r\n");
    Put(dir / "Names2.dat", "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
    Put(dir / "Points.dat", "0,0\r\n");
    Put(dir / "Welcome.dat", "#FALSE#\r\n");
  }
  static Result Run(Options o, std::string* transcript = nullptr) {
    std::string out;
    Result r = RunSelfPlay(o, [&out](std::string_view line) { out.append(line); });
    if (transcript) *transcript = out;
    return r;
  }
  fs::path root_;
};

// Totals the first hand could not be added to are no saved game: one message at start-up,
// then a new game whose every hand scores, to its end.
TEST_F(SelfPlayDataTest, ASavedGameNoGameReachesIsReportedOnceAndEveryHandScores) {
  int n = 0;
  for (const char* totals : {"32760,32760,#TRUE#\r\n", "-32768,-32768,#TRUE#\r\n", "32700,-32700,#TRUE#\r\n"}) {
    SCOPED_TRACE(totals);
    const fs::path dir = root_ / std::to_string(++n);
    PutFreshFiles(dir);
    Put(dir / "SaveGame.dat", totals);
    Options o;
    o.dataDir = dir.string();
    o.games = 1;
    const Result r = Run(o);
    EXPECT_EQ(r.games, 1);
    EXPECT_GE(r.hands, 1);
    EXPECT_EQ(r.errors.rfind("Unexpected error in procedure: Form_Load\r\nError #6: Overflow: ", 0), 0u)
        << r.errors;
    EXPECT_EQ(r.errors.find("Unexpected error", 1), std::string::npos) << "one message only: " << r.errors;
    EXPECT_EQ(Read(dir / "SaveGame.dat"), "0,0,#FALSE#\r\n");
    EXPECT_EQ(Read(dir / "Points.dat").substr(1), ",1\r\n");
  }
}

// A folder that is not there yet is made and starts as a fresh installation: the game plays
// on it without a single complaint and leaves its files there.
TEST_F(SelfPlayDataTest, ANewFolderGetsTheFreshInstallFiles) {
  const fs::path dir = root_ / "new" / "data";
  Options o;
  o.dataDir = dir.string();
  o.hands = 2;
  const Result r = Run(o);
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  EXPECT_EQ(r.hands, 2);
  EXPECT_EQ(Read(dir / "Names2.dat"), "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
  EXPECT_EQ(Read(dir / "Points.dat"), "0,0\r\n");
  EXPECT_EQ(Read(dir / "Welcome.dat"), "#FALSE#\r\n");
  EXPECT_TRUE(Read(dir / "SaveGame.dat").ends_with(",#TRUE#\r\n")) << "saved after the second hand";
}

// A folder that already holds the player's files is used as it is.
TEST_F(SelfPlayDataTest, AnExistingFolderKeepsItsFiles) {
  PutFreshFiles(root_);
  Put(root_ / "Names2.dat", "\"Ann\",\"W\",\"N\",\"E\"\r\n");
  Options o;
  o.dataDir = root_.string();
  o.hands = 1;
  std::string transcript;
  const Result r = Run(o, &transcript);
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  EXPECT_NE(transcript.find("Ann and N have scored"), std::string::npos);
  EXPECT_EQ(Read(root_ / "Names2.dat"), "\"Ann\",\"W\",\"N\",\"E\"\r\n");
}

// A path that cannot be a data folder is refused before a card is dealt.
TEST_F(SelfPlayDataTest, APathThatIsNotAUsableFolderIsRefusedAtOnce) {
  Put(root_ / "a-file", "x");
  struct Row {
    fs::path path;
    const char* says;
  };
  const Row rows[] = {
      {root_ / "a-file", " is not a folder"},
      {root_ / "a-file" / "data", ": the folder cannot be made: Not a directory"},
      {"/proc/self/larkspur", ": the folder cannot be made: "},
      {"/proc/self", " cannot be written: "},  // even to root
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path.string());
    Options o;
    o.dataDir = r.path.string();
    int lines = 0;
    try {
      RunSelfPlay(o, [&lines](std::string_view) { ++lines; });
      ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("--data " + r.path.string() + r.says, 0), 0u) << e.what();
    }
    EXPECT_EQ(lines, 0) << "nothing was played";
  }
  EXPECT_EQ(Read(root_ / "a-file"), "x");
}

// A save that fails brings the Scores dialog back; the run stops there with the reason rather
// than asking again for ever.
TEST_F(SelfPlayDataTest, ASaveThatFailsStopsTheRunWithItsReason) {
  PutFreshFiles(root_);
  fs::remove(root_ / "SaveGame.dat");
  fs::create_directory(root_ / "SaveGame.dat");
  Options o;
  o.dataDir = root_.string();
  o.hands = 1;
  try {
    Run(o);
    ADD_FAILURE() << "the run ended as if saved";
  } catch (const HarnessFault& f) {
    EXPECT_EQ(f.what.rfind("selfplay: The game could not be saved, so it goes on.\r\n", 0), 0u) << f.what;
    EXPECT_NE(f.what.find((root_ / "SaveGame.dat").string() + " could not be saved"), std::string::npos) << f.what;
  }
}

TEST(SelfPlayArgsTest, HelpAsksForTheUsage) {
  const char* args[] = {"larkspur-selfplay", "--seed", "3", "--help"};
  Options o;
  bool bench = false, stats = false;
  std::string error;
  ASSERT_TRUE(ParseArgs(4, const_cast<char**>(args), o, bench, stats, error)) << error;
  EXPECT_TRUE(o.help);
  EXPECT_NE(std::string(kUsage).find("[--help]"), std::string::npos);
}

}  // namespace
}  // namespace larkspur::selfplay
