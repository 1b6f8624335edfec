// How a write treats what it finds in a data file's place: permissions, links, a file that
// could not be read, and the temporary files of writes that were killed.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "base/errors.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "storage/data_files.h"
#include "storage/file_io.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

class ReplaceTest : public ::testing::Test {
 public:  // the table rows below reach in through lambdas
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("larkspur-replace-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    ResetSession();
    platform_.app_path = (dir_ / "data").string();
    SetPlatform(&platform_);
  }
  void TearDown() override {
    SetPlatform(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Paths are relative to the test's folder; the data files are in data/.
  std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }
  std::string Contents(const std::string& rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(const std::string& rel, const std::string& bytes,
           fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) const {
    fs::create_directories(fs::path(Path(rel)).parent_path());
    std::ofstream(Path(rel), std::ios::binary) << bytes;
    fs::permissions(Path(rel), mode);
  }
  fs::perms Mode(const std::string& rel) const { return fs::status(Path(rel)).permissions() & fs::perms::all; }
  // Every name under the test's folder, links as links.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      names.push_back(e.path().lexically_relative(dir_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A save of Points.dat that fails as a path error, for `reason`.
  void ExpectPointsNotSaved(const std::string& reason) const {
    SetPoints();
    try {
      WritePoints();
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), err::kPathFileAccess);
      EXPECT_EQ(std::string(e.Description()),
                "Path/File access error: " + Path("data/Points.dat") + " could not be saved: " + reason);
    }
  }

  static void SetPoints() {
    game.GamesWon = 1;
    game.GamesPlayed = 2;
  }

  fs::path dir_;
  HeadlessPlatform platform_;
};

// Owner read and write are always given back; everything else the old file had is kept.
TEST_F(ReplaceTest, RewrittenFileIsReadableAndWritableByItsOwner) {
  using P = fs::perms;
  struct Row {
    const char* name;
    P before;
    P after;
  };
  const Row rows[] = {
      {"no permissions at all", P::none, P::owner_read | P::owner_write},
      {"write only", P::owner_write, P::owner_read | P::owner_write},
      {"others may read, the owner not", P::group_read | P::others_read,
       P::owner_read | P::owner_write | P::group_read | P::others_read},
      {"usual", P::owner_read | P::owner_write | P::group_read, P::owner_read | P::owner_write | P::group_read},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Put("data/Points.dat", "3,5\r\n", r.before);
    SetPoints();
    ASSERT_NO_THROW(WritePoints());
    EXPECT_EQ(Mode("data/Points.dat"), r.after);
    EXPECT_EQ(Contents("data/Points.dat"), "1,2\r\n");
  }
}

TEST_F(ReplaceTest, NewFileUnderATightUmaskIsStillTheOwnersToReadAndWrite) {
  const mode_t old = ::umask(0277);
  SetPoints();
  ASSERT_NO_THROW(WritePoints());
  ::umask(old);
  EXPECT_EQ(Mode("data/Points.dat"), fs::perms::owner_read | fs::perms::owner_write);
}

// Run in a child that is no superuser (root gives itself up there), so that the file really
// cannot be read: one write makes it readable again, and the unreadable file is kept as it was.
TEST_F(ReplaceTest, AnUnreadableFileIsReadableAgainAfterOneWrite) {
  Put("data/Points.dat", "3,5\r\n", fs::perms::none);
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    for (const char* p : {"", "data", "data/Points.dat"}) ASSERT_EQ(::chown(Path(p).c_str(), kNobody, kNobody), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(10);
    try {
      ReadPoints();
      ::_exit(11);
    } catch (const GameError& e) {
      if (e.Number() != err::kPermissionDenied) ::_exit(12);
    }
    SetPoints();
    try {
      WritePoints();
      game = GameState{};
      ReadPoints();
    } catch (const GameError&) {
      ::_exit(13);
    }
    ::_exit(game.GamesWon == 1 && game.GamesPlayed == 2 ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Mode("data/Points.dat"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Mode("data/Points.dat.damaged"), fs::perms::none);
  fs::permissions(Path("data/Points.dat.damaged"), fs::perms::owner_read);
  EXPECT_EQ(Contents("data/Points.dat.damaged"), "3,5\r\n");
}

// Decided by the mode, so root is refused too.
TEST_F(ReplaceTest, ReadOnlyFileIsAFailedWriteAndStaysAsItWas) {
  using P = fs::perms;
  const P modes[] = {P::owner_read | P::group_read | P::others_read, P::owner_read,
                     P::owner_read | P::owner_exec | P::group_read | P::others_read};
  for (const P mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    Put("data/Points.dat", "3,5\r\n", mode);
    SetPoints();
    try {
      WritePoints();
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), err::kPermissionDenied);
      EXPECT_EQ(std::string(e.Description()),
                "Permission denied: " + Path("data/Points.dat") + " could not be saved: the file is read-only");
    }
    EXPECT_EQ(Contents("data/Points.dat"), "3,5\r\n");
    EXPECT_EQ(Mode("data/Points.dat"), mode);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Points.dat"}));
  }
}

// The link stays a link to where it pointed, and its target gets the new contents.
TEST_F(ReplaceTest, WritesThroughASymbolicLinkToItsTarget) {
  struct Row {
    const char* name;
    std::function<void(ReplaceTest&)> make;
    const char* link;    // what data/Points.dat points to
    const char* target;  // the file that must hold the new contents
    std::vector<std::string> listing;
  };
  const Row rows[] = {
      {"relative link",
       [](ReplaceTest& t) { t.Put("shared/real.dat", "3,5\r\n"); },
       "../shared/real.dat",
       "shared/real.dat",
       {"data", "data/Points.dat", "shared", "shared/real.dat"}},
      {"absolute link",
       [](ReplaceTest& t) { t.Put("shared/real.dat", "3,5\r\n"); },
       nullptr,
       "shared/real.dat",
       {"data", "data/Points.dat", "shared", "shared/real.dat"}},
      {"link to a link",
       [](ReplaceTest& t) {
         t.Put("shared/real.dat", "3,5\r\n");
         fs::create_symlink("real.dat", t.dir_ / "shared/middle.dat");
       },
       "../shared/middle.dat",
       "shared/real.dat",
       {"data", "data/Points.dat", "shared", "shared/middle.dat", "shared/real.dat"}},
      {"link whose target is missing",
       [](ReplaceTest& t) { fs::create_directories(t.dir_ / "shared"); },
       "../shared/real.dat",
       "shared/real.dat",
       {"data", "data/Points.dat", "shared", "shared/real.dat"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    r.make(*this);
    const std::string link = r.link ? r.link : Path(r.target);
    fs::create_symlink(link, dir_ / "data/Points.dat");
    SetPoints();
    ASSERT_NO_THROW(WritePoints());
    EXPECT_TRUE(fs::is_symlink(dir_ / "data/Points.dat"));
    EXPECT_EQ(fs::read_symlink(dir_ / "data/Points.dat").string(), link);
    EXPECT_EQ(Contents(r.target), "1,2\r\n");
    EXPECT_EQ(Listing(), r.listing);
  }
}

TEST_F(ReplaceTest, ALinkThatLoopsIsAFailedWrite) {
  fs::create_symlink("Points.dat", dir_ / "data/Points.dat");
  ExpectPointsNotSaved("Too many levels of symbolic links");
  EXPECT_EQ(fs::read_symlink(dir_ / "data/Points.dat"), "Points.dat");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Points.dat"}));
}

// What a save finds in a data file's place that is no file: it is refused as any failed save
// is, names the file, and leaves the node as it was, with no temporary file beside it.
TEST_F(ReplaceTest, OnlyARegularFileIsReplaced) {
  struct Row {
    const char* name;
    std::function<bool(ReplaceTest&)> make;  // false: this system cannot make the node
    const char* node;                        // what must still be there afterwards
  };
  auto fifo = [](const char* rel) {
    return [rel](ReplaceTest& t) {
      fs::create_directories(fs::path(t.Path(rel)).parent_path());
      return ::mkfifo(t.Path(rel).c_str(), 0600) == 0;
    };
  };
  auto socket = [](const char* rel) {
    return [rel](ReplaceTest& t) {
      fs::create_directories(fs::path(t.Path(rel)).parent_path());
      const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const std::string p = t.Path(rel);
      if (s < 0 || p.size() >= sizeof addr.sun_path) return false;
      p.copy(addr.sun_path, p.size());
      const bool made = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      ::close(s);
      return made;
    };
  };
  auto linkTo = [](const char* target, std::function<bool(ReplaceTest&)> make) {
    return [target, make](ReplaceTest& t) {
      if (!make(t)) return false;
      fs::create_symlink(fs::path("..") / target, t.dir_ / "data/Points.dat");
      return true;
    };
  };
  const Row rows[] = {
      {"a pipe", fifo("data/Points.dat"), "data/Points.dat"},
      {"a link to a pipe", linkTo("shared/pipe", fifo("shared/pipe")), "shared/pipe"},
      {"a socket", socket("data/Points.dat"), "data/Points.dat"},
      {"a link to a socket", linkTo("shared/socket", socket("shared/socket")), "shared/socket"},
      // A device node of the test's own, the same device as /dev/null: never the system's.
      {"a link to a device node",
       linkTo("shared/null",
              [](ReplaceTest& t) {
                fs::create_directories(t.dir_ / "shared");
                return ::mknod(t.Path("shared/null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
              }),
       "shared/null"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    if (!r.make(*this)) {
      std::cout << "skipped \"" << r.name << "\": the node cannot be made here\n";
      continue;
    }
    const std::vector<std::string> before = Listing();
    struct stat was {};
    ASSERT_EQ(::lstat(Path(r.node).c_str(), &was), 0);
    ExpectPointsNotSaved("it is not a regular file");
    struct stat is {};
    ASSERT_EQ(::lstat(Path(r.node).c_str(), &is), 0);
    EXPECT_EQ(is.st_mode & S_IFMT, was.st_mode & S_IFMT);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(Listing(), before);
    // and reading it neither blocks nor takes it for a file
    EXPECT_THROW(ReadPoints(), GameError);
  }
}

// A link to the system's own /dev/null, tried by a user who cannot write /dev: were the link's
// target replaced, the attempt would fail for the folder's permission, not for what it found.
TEST_F(ReplaceTest, ALinkToTheSystemsNullDeviceIsRefusedForWhatItIs) {
  fs::create_symlink("/dev/null", dir_ / "data/Points.dat");
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    for (const char* p : {"", "data"}) ASSERT_EQ(::chown(Path(p).c_str(), kNobody, kNobody), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(10);
    if (::access("/dev", W_OK) == 0) ::_exit(11);  // never tried where /dev could be written
    SetPoints();
    try {
      WritePoints();
      ::_exit(12);
    } catch (const GameError& e) {
      if (std::string(e.Description()) !=
          "Path/File access error: " + Path("data/Points.dat") + " could not be saved: it is not a regular file")
        ::_exit(13);
    }
    try {
      ReadPoints();
      ::_exit(14);
    } catch (const GameError&) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(fs::read_symlink(dir_ / "data/Points.dat"), "/dev/null");
}

struct FileAccess {
  const char* file;
  void (*write)();
  void (*read)();
  const char* garbled;
};
const FileAccess kFiles[] = {
    {"SaveGame.dat", WriteSaveGame, ReadSaveGame, "12,zz,#TRUE#\r\n"},
    {"Names2.dat", WriteNames, ReadNames, "\"Only one name\r\n"},
    {"Points.dat", WritePoints, ReadPoints, "99999,1\r\n"},
    {"Welcome.dat", WriteWelcome, ReadWelcome, "maybe\r\n"},
};

// A file that failed to read is kept beside the new one by the first write, once; later writes
// leave that copy alone, and a file that read well or was missing leaves none.
TEST_F(ReplaceTest, TheFirstWriteOverADamagedFileKeepsACopyOfIt) {
  for (const FileAccess& f : kFiles) {
    SCOPED_TRACE(f.file);
    const std::string file = std::string("data/") + f.file;
    const std::string copy = file + ".damaged";
    Put(file, f.garbled);
    EXPECT_THROW(f.read(), GameError);
    ASSERT_NO_THROW(f.write());
    EXPECT_EQ(Contents(copy), f.garbled);
    const std::string written = Contents(file);
    EXPECT_NE(written, f.garbled);
    ASSERT_NO_THROW(f.write());
    EXPECT_EQ(Contents(copy), f.garbled);
    EXPECT_EQ(Contents(file), written);
  }
  EXPECT_EQ(Listing().size(), 1u + 2 * std::size(kFiles));
}

// Files that parse but hold what the game never writes are damaged files too.
TEST_F(ReplaceTest, AFileRefusedForItsValuesIsKeptBeforeItIsWrittenOver) {
  struct Row {
    const char* name;
    const FileAccess& file;
    const char* bytes;
  };
  const Row rows[] = {
      {"totals no game goes on from", kFiles[0], "32508,0,#TRUE#\r\n"},
      {"a negative count", kFiles[2], "-1,3\r\n"},
      {"more games won than played", kFiles[2], "4,3\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = std::string("data/") + r.file.file;
    Put(file, r.bytes);
    EXPECT_THROW(r.file.read(), GameError);
    ASSERT_NO_THROW(r.file.write());
    EXPECT_EQ(Contents(file + ".damaged"), r.bytes);
    EXPECT_NE(Contents(file), r.bytes);
  }
}

// The copy is where the player looks for it: in the data folder, beside the link.
TEST_F(ReplaceTest, TheDamagedCopyOfALinkedFileIsKeptBesideTheLink) {
  Put("shared/real.dat", "damaged\r\n");
  fs::create_symlink("../shared/real.dat", dir_ / "data/Points.dat");
  EXPECT_THROW(ReadPoints(), GameError);
  SetPoints();
  ASSERT_NO_THROW(WritePoints());
  EXPECT_EQ(Contents("data/Points.dat.damaged"), "damaged\r\n");
  EXPECT_EQ(Contents("shared/real.dat"), "1,2\r\n");
  EXPECT_EQ(fs::read_symlink(dir_ / "data/Points.dat"), "../shared/real.dat");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Points.dat", "data/Points.dat.damaged", "shared",
                                                 "shared/real.dat"}));
}

// Something of the copy's name that is not a file of the game's: it stays as it was, and the
// good data is saved all the same, this time and every time.
TEST_F(ReplaceTest, ADamagedCopyThatCannotBeKeptDoesNotStopTheSave) {
  struct Row {
    const char* name;
    std::function<void(ReplaceTest&)> make;
  };
  const Row rows[] = {
      {"a folder", [](ReplaceTest& t) { t.Put("data/SaveGame.dat.damaged/mine.txt", "keep\r\n"); }},
      {"a link",
       [](ReplaceTest& t) {
         t.Put("shared/mine.txt", "keep\r\n");
         fs::create_symlink("../shared/mine.txt", t.dir_ / "data/SaveGame.dat.damaged");
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    r.make(*this);
    Put("data/SaveGame.dat", "garbled\r\n");
    const std::vector<std::string> before = Listing();
    EXPECT_THROW(ReadSaveGame(), GameError);
    game.OurPoints = 120;
    game.TheirPoints = 85;
    game.GameOn = kYes;
    ASSERT_NO_THROW(WriteSaveGame());
    EXPECT_EQ(Contents("data/SaveGame.dat"), "120,85,#TRUE#\r\n");
    game.OurPoints = 130;
    ASSERT_NO_THROW(WriteSaveGame());
    EXPECT_EQ(Contents("data/SaveGame.dat"), "130,85,#TRUE#\r\n");
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Contents(fs::is_symlink(dir_ / "data/SaveGame.dat.damaged") ? "shared/mine.txt"
                                                                          : "data/SaveGame.dat.damaged/mine.txt"),
              "keep\r\n");
  }
}

TEST_F(ReplaceTest, AFileThatReadWellOrWasMissingLeavesNoCopy) {
  for (const FileAccess& f : kFiles) {
    SCOPED_TRACE(f.file);
    const std::string file = std::string("data/") + f.file;
    EXPECT_THROW(f.read(), GameError);  // missing
    ASSERT_NO_THROW(f.write());
    ASSERT_NO_THROW(f.read());
    ASSERT_NO_THROW(f.write());
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Names2.dat", "data/Points.dat", "data/SaveGame.dat",
                                                 "data/Welcome.dat"}));
}

TEST_F(ReplaceTest, ALaterDamagedFileReplacesTheEarlierCopyAndAGoodReadForgetsTheDamage) {
  Put("data/Points.dat", "first damage\r\n");
  EXPECT_THROW(ReadPoints(), GameError);
  SetPoints();
  WritePoints();
  Put("data/Points.dat", "second damage\r\n");
  EXPECT_THROW(ReadPoints(), GameError);
  WritePoints();
  EXPECT_EQ(Contents("data/Points.dat.damaged"), "second damage\r\n");

  // Mended by hand before the next write: nothing more to keep.
  Put("data/Points.dat", "third damage\r\n");
  EXPECT_THROW(ReadPoints(), GameError);
  Put("data/Points.dat", "4,6\r\n");
  ASSERT_NO_THROW(ReadPoints());
  WritePoints();
  EXPECT_EQ(Contents("data/Points.dat.damaged"), "second damage\r\n");
}

TEST_F(ReplaceTest, ADamagedReadOnlyFileIsNeitherReplacedNorCopied) {
  Put("data/Points.dat", "damaged\r\n", fs::perms::owner_read);
  EXPECT_THROW(ReadPoints(), GameError);
  EXPECT_THROW(WritePoints(), GameError);
  EXPECT_EQ(Contents("data/Points.dat"), "damaged\r\n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Points.dat"}));
}

// A process number that is surely free: a child that has come and gone.
pid_t GoneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(ReplaceTest, StaleTemporaryFilesOfKilledWritesAreRemoved) {
  const std::string gone = std::to_string(GoneProcess());
  const std::string alive = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  const std::vector<std::string> stale = {
      "data/.Points.dat." + gone + ".0.tmp", "data/.Points.dat." + gone + ".17.tmp",
      "data/.Points.dat.damaged." + gone + ".0.tmp",
      "data/.Points.dat." + self + ".0.tmp",  // an earlier process with this one's number
  };
  const std::vector<std::string> kept = {
      "data/.Points.dat." + alive + ".0.tmp",  // its writer may still be at it
      "data/.Points.dat.tmp",
      "data/Points.dat." + gone + ".0.tmp",
      "data/.Points.datx." + gone + ".0.tmp",
      "data/.Points.dat." + gone + ".x.tmp",
      "data/.Points.dat.0." + gone + ".0.tmp.old",
      "data/.Names2.dat." + gone + ".0.tmp",
      "data/Points.dat",
      // the player's own, only like ours
      "data/.Points.dat.backup." + gone + ".0.tmp",
      "data/.Points.dat.damaged.old." + gone + ".0.tmp",
      "data/.Points.dat.0" + gone + ".0.tmp",
      "data/.Points.dat." + gone + ".00.tmp",
      "data/.Points.dat." + gone + ".100.tmp",
      "data/.Points.dat." + gone + "..0.tmp",
  };
  for (const auto& n : stale) Put(n, "x");
  for (const auto& n : kept) Put(n, "x");
  EXPECT_EQ(RemoveStaleTempFiles(Path("data/Points.dat"), ".damaged"), 4);
  std::vector<std::string> expected = kept;
  expected.push_back("data");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(), expected);
}

TEST_F(ReplaceTest, StaleTemporaryFilesBesideALinksTargetAreRemoved) {
  const std::string gone = std::to_string(GoneProcess());
  Put("shared/real.dat", "3,5\r\n");
  Put("shared/.real.dat." + gone + ".0.tmp", "x");
  Put("data/.Points.dat.damaged." + gone + ".0.tmp", "x");  // a copy kept beside the link
  fs::create_symlink("../shared/real.dat", dir_ / "data/Points.dat");
  EXPECT_EQ(RemoveStaleTempFiles(Path("data/Points.dat"), ".damaged"), 2);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Points.dat", "shared", "shared/real.dat"}));
}

}  // namespace
}  // namespace larkspur
