// The start-up's hold on the data folder: one copy at a time, the leftovers of killed writes
// cleared, and a file size limit that fails a write instead of ending the program.
#include "app/data_folder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app_fixture.h"
#include "base/errors.h"
#include "base/game_state.h"
#include "file_permissions.h"
#include "storage/data_files.h"
#include "storage/folder_lock.h"

extern char** environ;

namespace larkspur {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::AppFixture {
 protected:
  std::string AlreadyRunning() const {
    return "Larkspur is already running with the data files in " + dir_.string() +
           ". Only one copy can use them at a time, so this one will close now.";
  }
  // What another copy sees when it starts now.
  FolderLock::State OtherCopy() const {
    FolderLock other;
    return other.Take(dir_.string());
  }
};

pid_t GoneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(DataFolderTest, TheFirstCopyHoldsTheFolderUntilItLetsGo) {
  WriteFreshInstall();
  {
    FolderLock lock;
    ASSERT_TRUE(ClaimDataFolder(lock));
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(platform_.message_boxes.empty());
    EXPECT_EQ(OtherCopy(), FolderLock::State::HeldElsewhere);
  }
  EXPECT_EQ(OtherCopy(), FolderLock::State::Held);
}

// The lock is taken on a second open of the file, so a copy in this same process is refused
// as another process would be.
TEST_F(DataFolderTest, ASecondCopySaysSoAndLeavesTheFilesAlone) {
  WriteFreshInstall();
  const std::string temp = ".Points.dat." + std::to_string(GoneProcess()) + ".0.tmp";
  WriteFile(temp, "x");
  FolderLock first;
  ASSERT_EQ(first.Take(dir_.string()), FolderLock::State::Held);

  FolderLock second;
  EXPECT_FALSE(ClaimDataFolder(second));
  EXPECT_FALSE(second.Held());
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  EXPECT_EQ(platform_.message_boxes[0].text, AlreadyRunning());
  EXPECT_EQ(platform_.message_boxes[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(fs::exists(dir_ / temp));  // the first copy's business
}

// The kernel lets go of a lock when its process dies, however it dies.
TEST_F(DataFolderTest, ACopyThatWasKilledNoLongerHoldsTheFolder) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock lock;
    const char ok = lock.Take(dir_.string()) == FolderLock::State::Held ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, 'y');

  FolderLock lock;
  EXPECT_FALSE(ClaimDataFolder(lock));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(ClaimDataFolder(lock));
  EXPECT_TRUE(lock.Held());
}

// A program the game starts (the system-information tool) may outlive it; it must not take
// the folder with it.
TEST_F(DataFolderTest, AProgramStartedByTheGameDoesNotHoldTheFolder) {
  FolderLock lock;
  ASSERT_TRUE(ClaimDataFolder(lock));
  pid_t child = 0;
  char sleep[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {sleep, seconds, nullptr};
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
  lock.Release();
  EXPECT_EQ(OtherCopy(), FolderLock::State::Held);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST_F(DataFolderTest, StartUpRemovesTheTemporaryFilesOfKilledWrites) {
  WriteFreshInstall();
  const std::string gone = std::to_string(GoneProcess());
  const std::string alive = std::to_string(::getppid());
  for (const char* name : {"SaveGame.dat", "Names2.dat", "Points.dat", "Welcome.dat"}) {
    WriteFile("." + std::string(name) + "." + gone + ".0.tmp", "x");
    WriteFile("." + std::string(name) + "." + gone + ".1.tmp", "x");
  }
  WriteFile(".Points.dat." + alive + ".0.tmp", "x");
  WriteFile(".Other.dat." + gone + ".0.tmp", "x");
  FolderLock lock;
  ASSERT_TRUE(ClaimDataFolder(lock));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{".Other.dat." + gone + ".0.tmp", ".Points.dat." + alive + ".0.tmp",
                                      kLockFileName, "Names2.dat", "Points.dat", "SaveGame.dat", "Welcome.dat"}));
}

// A folder where no lock file can be made cannot be written either: the game goes on and
// reports its writes as they fail.
TEST_F(DataFolderTest, AFolderThatCannotHoldALockIsUsedWithout) {
  platform_.data_path = (dir_ / "missing").string();
  FolderLock lock;
  EXPECT_TRUE(ClaimDataFolder(lock));
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(platform_.message_boxes.empty());
}

// No home at all: no folder to lock, and none made in the root folder in its place. The
// start-up says once that nothing is kept and plays on.
TEST_F(DataFolderTest, NoFolderAtAllIsPlayedWithoutALock) {
  const fs::path rootLock = fs::path("/") / kLockFileName;
  const bool wasThere = fs::exists(rootLock);
  platform_.app_path.clear();
  platform_.data_path.clear();
  FolderLock lock;
  bool claimed = false;
  EXPECT_NO_THROW(claimed = ClaimDataFolder(lock));
  EXPECT_TRUE(claimed);
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(platform_.message_boxes.empty());
  EXPECT_EQ(fs::exists(rootLock), wasThere);
  if (!wasThere) fs::remove(rootLock);
  Form_Load();
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  EXPECT_NE(platform_.message_boxes[0].text.find("no home folder is known"), std::string::npos);
  EXPECT_EQ(game.PlayerName, "Player");
}

int FailWith(int e) {
  errno = e;
  return -1;
}

// Where the folder can be written but no lock that holds for every copy can be had, the
// player is told once, and the game plays on, leaving the temporary files alone.
TEST_F(DataFolderTest, ALockThatCannotBeHadIsToldOnceAtStartUp) {
  struct Row {
    const char* name;
    std::function<void(const fs::path&)> make;
    FolderLock::Calls calls;
    const char* reason;
  };
  const FolderLock::Calls system = FolderLock::SystemCalls();
  const Row rows[] = {
      {"the lock file is a folder", [](const fs::path& dir) { fs::create_directory(dir / kLockFileName); }, system,
       "Is a directory"},
      {"another user's lock file without permissions",
       [](const fs::path& dir) {
         std::ofstream(dir / kLockFileName) << "";
         fs::permissions(dir / kLockFileName, fs::perms::none);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown((dir / kLockFileName).c_str(), 65534, 65534), 0);
         }
       },
       system, "Permission denied"},
      {"no locks left", nullptr, {[](int, int) { return FailWith(ENOLCK); }, system.fstatfs}, "No locks available"},
      {"no locks on this file system",
       nullptr,
       {[](int, int) { return FailWith(EOPNOTSUPP); }, system.fstatfs},
       "Operation not supported"},
      {"a lock the file system refuses",
       nullptr,
       {[](int, int) { return FailWith(EINVAL); }, system.fstatfs},
       "Invalid argument"},
      {"a FUSE view of the folder",
       nullptr,
       {system.flock,
        [](int, struct statfs* buf) {
          *buf = {};
          buf->f_type = 0x65735546;
          return 0;
        }},
       "may not show the lock"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    platform_.message_boxes.clear();
    WriteFreshInstall();
    const std::string temp = ".Points.dat." + std::to_string(GoneProcess()) + ".0.tmp";
    WriteFile(temp, "x");
    if (r.make) r.make(dir_);
    FolderLock::SystemCalls() = r.calls;
    FolderLock lock;
    bool claimed = false;
    {
      testing::PermissionBitsBindRoot bound;  // the lock file's mode binds root too
      claimed = ClaimDataFolder(lock);
    }
    FolderLock::SystemCalls() = system;
    EXPECT_TRUE(claimed);
    ASSERT_EQ(platform_.message_boxes.size(), 1u);
    const std::string& text = platform_.message_boxes[0].text;
    EXPECT_EQ(text.rfind("Larkspur cannot make sure that it is the only copy using the data files in " +
                             dir_.string() + " (" + (dir_ / kLockFileName).string() + ": ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(r.reason), std::string::npos) << text;
    EXPECT_NE(text.find("The game plays on"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(dir_ / temp));
    Form_Load();
    EXPECT_EQ(platform_.message_boxes.size(), 1u);
    fs::permissions(dir_ / kLockFileName, fs::perms::owner_all, fs::perm_options::add);
  }
}

// Run in a child, which a file size limit would otherwise kill outright.
TEST_F(DataFolderTest, UnderAFileSizeLimitAWriteFailsAndTheOldFileStays) {
  WriteFile("Points.dat", "3,5\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    FolderLock lock;
    if (!ClaimDataFolder(lock)) ::_exit(10);
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(11);
    game.GamesWon = 1;
    game.GamesPlayed = 2;
    try {
      WritePoints();
    } catch (const GameError& e) {
      ::_exit(e.Number() == err::kPathFileAccess ? 0 : 12);
    }
    ::_exit(13);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile("Points.dat"), "3,5\r\n");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().rfind(".Points", 0), 0u);
}

}  // namespace
}  // namespace larkspur
