// Self-play on a data folder of its own: what the folder holds at the start, and what the whole
// game leaves in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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
    EXPECT_EQ(r.errors.rfind("Unexpected error in procedure: Form_Load\r\nError #6: Overflow: ", 0), 0u) << r.errors;
    EXPECT_EQ(r.errors.find("Unexpected error", 1), std::string::npos) << "one message only: " << r.errors;
    EXPECT_EQ(Read(dir / "SaveGame.dat"), "0,0,#FALSE#\r\n");
    EXPECT_EQ(Read(dir / "Points.dat").substr(1), ",1\r\n");
  }
}

}  // namespace
}  // namespace larkspur::selfplay
