// Self-play on a --data folder holds it as the program does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "storage/folder_lock.h"
#include "tools/selfplay_run.h"

namespace larkspur::selfplay {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder with the four data files and options for a one-hand run on it.
// Tests add their own FolderLock to play the part of another copy.
class SelfPlayLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("larkspur-selfplay-lock-" + std::to_string(::getpid()));
    // The tests of one process share this name, and a process number can come round again, so
    // leftovers are cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Put("SaveGame.dat", "0,0,#FALSE#\r\n");
    Put("Names2.dat", "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
    Put("Points.dat", "0,0\r\n");
    Put("Welcome.dat", "#FALSE#\r\n");
    options_.dataDir = dir_.string();
    options_.hands = 1;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Put(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // Put returns.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Contents(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  Options options_;
};

TEST_F(SelfPlayLockTest, ARunOnAFolderAGameHoldsIsRefusedBeforeItReadsOrWrites) {
  FolderLock game;
  ASSERT_EQ(game.Take(dir_.string()), FolderLock::State::Held);
  // These totals differ from the ones SetUp wrote, so a run that saved or reset the file would
  // show in the last check.
  Put("SaveGame.dat", "40,30,#TRUE#\r\n");
  std::string out;
  try {
    RunSelfPlay(options_, [&out](std::string_view line) { out.append(line); });
    ADD_FAILURE() << "the run went ahead";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Larkspur is already running with the data files in " + dir_.string() +
                                         ". Only one copy can use them at a time, so this one will close now.");
  }
  // Not even the start line may be sent before the refusal.
  EXPECT_EQ(out, "");
  EXPECT_EQ(Contents("SaveGame.dat"), "40,30,#TRUE#\r\n");
}

TEST_F(SelfPlayLockTest, ARunHoldsItsFolderWhileItPlays) {
  int refused = 0, lines = 0;
  // The callback runs while RunSelfPlay is still at work, so trying the lock there tests it at
  // every line of the transcript, from the first to the last.
  const Result r = RunSelfPlay(options_, [&](std::string_view) {
    ++lines;
    FolderLock other;
    if (other.Take(dir_.string()) == FolderLock::State::HeldElsewhere) ++refused;
  });
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  // Without this, a run that sent no lines would pass the next check as 0 equal to 0.
  EXPECT_GT(lines, 0);
  EXPECT_EQ(refused, lines);
  // Once the run has returned, the folder must be free to take again.
  FolderLock after;
  EXPECT_EQ(after.Take(dir_.string()), FolderLock::State::Held);
}

}  // namespace
}  // namespace larkspur::selfplay
