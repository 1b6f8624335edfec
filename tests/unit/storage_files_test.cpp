/*
 * Checks the readers and writers of the four data files against real files in a temporary folder.
 * A writer turns fields of the shared game into one line and a reader fills the same fields from a
 * file, so a test either sets game and compares bytes, or stores bytes and compares game. kFiles
 * pairs each file name with its writer and reader, so that one loop can cover all four. The
 * failure tests fill game with sentinels, take a Snapshot, provoke the error and compare again to
 * show that memory is unchanged. The platform has to be set before these calls, as it tells where
 * the files are.
 */
#include "storage/data_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "base/errors.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "file_permissions.h"
#include "storage/names.h"
#include "storage/record.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test its own folder, a reset session and a headless platform whose app_path points at
// that folder. data_path is left alone unless a test sets it, and the files then belong in
// app_path.
class DataFilesTest : public ::testing::Test {
 public:  // the table rows below reach in through lambdas
  void SetUp() override {
    static int counter = 0;
    // The process id keeps parallel test runs apart and the counter keeps tests within one process
    // apart. An earlier process with the same id may have left a folder behind, hence the removal
    // before the creation.
    dir_ = fs::temp_directory_path() /
           ("larkspur-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ResetSession();
    platform_.app_path = dir_.string();
    SetPlatform(&platform_);
  }
  void TearDown() override {
    SetPlatform(nullptr);
    std::error_code ec;
    // A test that stops early may leave the folder read-only, and its entries could then not be
    // removed. The error_code overloads keep a failed clean-up from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Reads in binary mode so that line ends are compared as stored. A missing file gives an empty
  // string, the same as an empty file.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // Sorted because directory order is unspecified. Folders are listed too, and so would be a
  // temporary file left behind by a writer.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Leaves Names[0] empty, since the player's own name is saved from PlayerName and only Names[1]
  // to Names[3] join it in the file.
  void FreshInstallValues() {
    game.PlayerName = "Player";
    game.Names = {"", "West Bot", "North Bot", "East Bot"};
  }

  fs::path dir_;
  HeadlessPlatform platform_;
};

// What every reader and writer touches, to show that a failure changed nothing.
struct Snapshot {
  // Take fills these by position, so the order here and in its list must match. Names[0] is left
  // out because the readers do not set it.
  int16_t our, their, on, won, played, welcome;
  std::string player, west, north, east;
  static Snapshot Take() {
    return {game.OurPoints,       game.TheirPoints, game.GameOn,   game.GamesWon, game.GamesPlayed,
            game.DontShowWelcome, game.PlayerName,  game.Names[1], game.Names[2], game.Names[3]};
  }
  bool operator==(const Snapshot&) const = default;
};

// The numbers differ from zero and from each other, so a field that was cleared or swapped shows
// up. 33 won of 44 played also keeps to the reader's rule that wins cannot exceed games.
void SetSentinels() {
  game.OurPoints = 11;
  game.TheirPoints = 22;
  game.GameOn = kYes;
  game.GamesWon = 33;
  game.GamesPlayed = 44;
  game.DontShowWelcome = kYes;
  game.PlayerName = "Ann";
  game.Names = {"Ann", "Bob", "Cy", "Di"};
}

struct FileAccess {
  const char* file;
  void (*write)();
  void (*read)();
};
const FileAccess kFiles[] = {
    {"SaveGame.dat", WriteSaveGame, ReadSaveGame},
    {"Names2.dat", WriteNames, ReadNames},
    {"Points.dat", WritePoints, ReadPoints},
    {"Welcome.dat", WriteWelcome, ReadWelcome},
};

TEST_F(DataFilesTest, DataFileIsInTheDataFolder) {
  EXPECT_EQ(DataFile("Points.dat"), dir_.string() + "/Points.dat");
  platform_.data_path = "/elsewhere/";
  EXPECT_EQ(DataFile("Points.dat"), "/elsewhere/Points.dat");
}

TEST_F(DataFilesTest, WritersProduceTheExactBytes) {
  struct Row {
    const char* name;
    std::function<void()> set;
    void (*write)();
    const char* file;
    std::string bytes;
  };
  const Row rows[] = {
      {"saved game", [] { game.OurPoints = 120, game.TheirPoints = 85, game.GameOn = kYes; }, WriteSaveGame,
       "SaveGame.dat", "120,85,#TRUE#\r\n"},
      {"negative score", [] { game.OurPoints = -40, game.TheirPoints = 130, game.GameOn = kYes; }, WriteSaveGame,
       "SaveGame.dat", "-40,130,#TRUE#\r\n"},
      {"game over", [] { game.OurPoints = 0, game.TheirPoints = 0, game.GameOn = kNo; }, WriteSaveGame,
       "SaveGame.dat", "0,0,#FALSE#\r\n"},
      {"four names", [this] { FreshInstallValues(); }, WriteNames, "Names2.dat",
       "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n"},
      {"cancelled player name",
       [this] {
         FreshInstallValues();
         game.PlayerName = "";
       },
       WriteNames, "Names2.dat", "\"\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n"},
      {"name with a comma",
       [this] {
         FreshInstallValues();
         game.Names[2] = "Smith, Jo";
       },
       WriteNames, "Names2.dat", "\"Player\",\"West Bot\",\"Smith, Jo\",\"East Bot\"\r\n"},
      {"statistics", [] { game.GamesWon = 3, game.GamesPlayed = 5; }, WritePoints, "Points.dat", "3,5\r\n"},
      {"statistics erased", [] { game.GamesWon = 0, game.GamesPlayed = 0; }, WritePoints, "Points.dat", "0,0\r\n"},
      {"welcome off", [] { game.DontShowWelcome = kYes; }, WriteWelcome, "Welcome.dat", "#TRUE#\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    game = GameState{};
    r.set();
    ASSERT_NO_THROW(r.write());
    EXPECT_EQ(Contents(r.file), r.bytes);
  }
}

TEST_F(DataFilesTest, ReadersFillTheirVariables) {
  Put("SaveGame.dat", "120,85,#TRUE#\r\n");
  Put("Names2.dat", "\"Smith, Jo\",\"W\",\"N\",\"E\"\r\n");
  Put("Points.dat", "3,5\r\n");
  Put("Welcome.dat", "#TRUE#\r\n");
  ReadSaveGame();
  ReadNames();
  ReadPoints();
  ReadWelcome();
  EXPECT_EQ(game.OurPoints, 120);
  EXPECT_EQ(game.TheirPoints, 85);
  EXPECT_EQ(game.GameOn, kYes);
  EXPECT_EQ(game.PlayerName, "Smith, Jo");
  EXPECT_EQ(game.Names[0], "");  // the start-up copies PlayerName there itself
  EXPECT_EQ(game.Names[1], "W");
  EXPECT_EQ(game.Names[2], "N");
  EXPECT_EQ(game.Names[3], "E");
  EXPECT_EQ(game.GamesWon, 3);
  EXPECT_EQ(game.GamesPlayed, 5);
  EXPECT_EQ(game.DontShowWelcome, kYes);
}

TEST_F(DataFilesTest, FreshInstallFilesRead) {
  for (const FileAccess& f : kFiles) {
    fs::copy_file(fs::path(LARKSPUR_SOURCE_DIR) / "assets/data" / f.file, dir_ / f.file);
  }
  // Sentinels come first, because the expected zeros and kNo would otherwise pass even if a reader
  // set nothing.
  SetSentinels();
  for (const FileAccess& f : kFiles) {
    SCOPED_TRACE(f.file);
    ASSERT_NO_THROW(f.read());
  }
  EXPECT_EQ(game.OurPoints, 0);
  EXPECT_EQ(game.TheirPoints, 0);
  EXPECT_EQ(game.GameOn, kNo);
  EXPECT_EQ(game.PlayerName, "Player");
  EXPECT_EQ(game.Names[1], "West Bot");
  EXPECT_EQ(game.Names[2], "North Bot");
  EXPECT_EQ(game.Names[3], "East Bot");
  EXPECT_EQ(game.GamesWon, 0);
  EXPECT_EQ(game.GamesPlayed, 0);
  EXPECT_EQ(game.DontShowWelcome, kNo);
}

TEST_F(DataFilesTest, RoundTrips) {
  SetSentinels();
  // The totals sit at both ends of the accepted range. Equal counts of 32767 are the largest a
  // 16-bit field holds and still satisfy the rule that wins do not exceed games.
  game.OurPoints = -kTotalLimit;
  game.TheirPoints = kTotalLimit;
  game.GamesWon = 32767;
  game.GamesPlayed = 32767;
  // The literal is split because the B of Bo is a hex digit and would otherwise be taken into the
  // escape before it.
  game.PlayerName =
      "Jos\xC3\xA9 \xE2\x80\x9C"
      "Bo\xE2\x80\x9D Smith, Jr.";
  game.Names[1] = "";
  std::string longest;  // the most bytes a name can take
  // Each character takes four bytes in UTF-8, so the name returns whole only if the limit counts
  // characters and not bytes.
  for (size_t i = 0; i < kMaxNameLength; ++i) longest += "\xF0\x9D\x84\x9E";
  game.Names[2] = longest;
  game.Names[3] = "  blanks  ";
  for (const FileAccess& f : kFiles) f.write();
  const Snapshot written = Snapshot::Take();
  game = GameState{};
  for (const FileAccess& f : kFiles) f.read();
  EXPECT_EQ(Snapshot::Take(), written);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Names2.dat", "Points.dat", "SaveGame.dat", "Welcome.dat"}));
}

// Whatever a file holds, a name comes back as text a label can show and the writer can
// write back whole: the file the game writes reads back to the same four names.
TEST_F(DataFilesTest, NamesAreReadAsTextOnly) {
  struct Row {
    const char* name;
    std::string bytes;
    std::array<std::string, 4> names;
  };
  std::string kanji40, kanji30;
  for (int i = 0; i < 40; ++i) kanji40 += "\xE6\xBC\xA2";
  for (int i = 0; i < 30; ++i) kanji30 += "\xE6\xBC\xA2";
  // an 8-bit file near the largest the game reads, which grows by half as UTF-8
  const std::string e15000(15000, '\xE9');
  // What is left of a 15000-byte name: 30 characters of two bytes each. Four such names with
  // quotes, commas and line end make 60013 bytes, under the limit of 65536, yet 120013 as UTF-8,
  // so the reader's size check has to look at the bytes as stored.
  std::string e30;
  for (int i = 0; i < 30; ++i) e30 += "\xC3\xA9";
  // Puts the byte-order mark first, then the two bytes of each code unit in the chosen order:
  // U+00E9 becomes E9 00 in little-endian and 00 E9 in big-endian.
  auto utf16 = [](std::u16string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += bigEndian ? hi : lo;
      out += bigEndian ? lo : hi;
    }
    return out;
  };
  // The text is split into names before control characters are dropped. In "A"\x01,"B" the second
  // quote is followed by \x01 and not by a comma, so it does not close the name, which runs on to
  // the quote after B. Without \x01 that name would read A","B and split in two once written, so
  // the straight quote is turned into a curly one. Literals with the s suffix keep their embedded
  // NUL bytes.
  const Row rows[] = {
      {"NUL bytes", "\"A\0l\0\",\"W\0\",\"N\",\"E\"\r\n"s, {"Al", "W", "N", "E"}},
      {"escape sequence, bell and DEL", "\"\x1B[31mAl\x07\",\"W\x7F\",\"N\",\"E\"\r\n", {"[31mAl", "W", "N", "E"}},
      {"tab and line break inside a name", "\"Jo\tSmith\r\nJr\",\"W\",\"N\",\"E\"", {"JoSmithJr", "W", "N", "E"}},
      {"C1 control from an 8-bit file", "\"Jos\xE9\x81\",\"W\",\"N\",\"E\"", {"Jos\xC3\xA9", "W", "N", "E"}},
      {"C1 control and line separator in UTF-8",
       "\"A\xC2\x85"
       "B\xE2\x80\xA8"
       "C\",\"W\",\"N\",\"E\"",
       {"ABC", "W", "N", "E"}},
      {"nothing but control characters", "\"\x01\x02\",\"W\",\"N\",\"E\"", {"", "W", "N", "E"}},
      {"UTF-16 little-endian",
       utf16(u"\"Jos\u00E9\",\"\u6F22\",\"North Bot\",\"East Bot\"\r\n", false),
       {"Jos\xC3\xA9", "\xE6\xBC\xA2", "North Bot", "East Bot"}},
      {"UTF-16 big-endian with a NUL", utf16(u"\"A\0l\",\"W\",\"N\",\"E\"\r\n"s, true), {"Al", "W", "N", "E"}},
      // an old file reads as it always did: its quotes and its length as stored
      {"straight quotes of an old file",
       "\"Jo \"Bo\" Smith\",\"\"Al\",\"(\"N\")\",\"E\"\"",
       {"Jo \"Bo\" Smith", "\"Al", "(\"N\")", "E\""}},
      {"longer than the prompt takes", "\"" + kanji40 + "\",\"W\",\"N\",\"E\"", {kanji30, "W", "N", "E"}},
      {"four long names in an 8-bit file",
       "\"" + e15000 + "\",\"" + e15000 + "\",\"" + e15000 + "\",\"" + e15000 + "\"\r\n",
       {e30, e30, e30, e30}},
      // the reader takes this quote for part of the name; dropping the control character
      // must not leave it where it would end the name once written
      {"a control character between a quote and a comma",
       "\"A\"\x01,\"B\",\"C\",\"D\",\"E\"",
       {"A\xE2\x80\x9D,\"B", "C", "D", "E"}},
      {"a line separator and blanks between a quote and a comma",
       "\"A\" \xE2\x80\xA8 ,\"B\",\"C\",\"D\",\"E\"",
       {"A\xE2\x80\x9D  ,\"B", "C", "D", "E"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Put("Names2.dat", r.bytes);
    ASSERT_NO_THROW(ReadNames());
    EXPECT_EQ(game.PlayerName, r.names[0]);
    EXPECT_EQ(game.Names[1], r.names[1]);
    EXPECT_EQ(game.Names[2], r.names[2]);
    EXPECT_EQ(game.Names[3], r.names[3]);
    WriteNames();
    // A file over this size would be refused at the next read, so the names as cut and converted
    // must fit within it.
    EXPECT_LE(Contents("Names2.dat").size(), kMaxDataFileSize);
    game = GameState{};
    ASSERT_NO_THROW(ReadNames());
    EXPECT_EQ(game.PlayerName, r.names[0]);
    EXPECT_EQ(game.Names[1], r.names[1]);
    EXPECT_EQ(game.Names[2], r.names[2]);
    EXPECT_EQ(game.Names[3], r.names[3]);
  }
}

TEST_F(DataFilesTest, OldCodePageNameIsReadAsUtf8AndWrittenBackAsUtf8) {
  // E9 and E7 are not valid UTF-8 where they stand, so the file is read by the old code page.
  // Saving does not go back to it: each of these letters now takes two bytes.
  Put("Names2.dat", "\"Jos\xE9\",\"Fran\xE7ois\",\"North Bot\",\"East Bot\"\r\n");
  ReadNames();
  EXPECT_EQ(game.PlayerName, "Jos\xC3\xA9");
  EXPECT_EQ(game.Names[1], "Fran\xC3\xA7ois");
  WriteNames();
  EXPECT_EQ(Contents("Names2.dat"), "\"Jos\xC3\xA9\",\"Fran\xC3\xA7ois\",\"North Bot\",\"East Bot\"\r\n");
}

TEST_F(DataFilesTest, BadFilesAreReportedByNumberAndNameAndChangeNothing) {
  struct Row {
    const char* name;
    const char* file;
    std::function<void(DataFilesTest&)> make;  // nothing: the file is missing
    int16_t number;
  };
  auto put = [](const char* file, std::string bytes) {
    return [file, bytes](DataFilesTest& t) { t.Put(file, bytes); };
  };
  // Totals of 32508 and -32508 fit 16 bits but lie beyond the range a game may hold, so they count
  // as overflow just as 40000 does. The row 77,88,#MAYBE# has two good fields before the bad one:
  // the scores must stay 11 and 22, so a reader may assign only after the whole record has been
  // accepted.
  const Row rows[] = {
      {"missing saved game", "SaveGame.dat", nullptr, err::kFileNotFound},
      {"missing names", "Names2.dat", nullptr, err::kFileNotFound},
      {"missing points", "Points.dat", nullptr, err::kFileNotFound},
      {"missing welcome", "Welcome.dat", nullptr, err::kFileNotFound},
      {"empty saved game", "SaveGame.dat", put("SaveGame.dat", ""), err::kInputPastEnd},
      {"short saved game", "SaveGame.dat", put("SaveGame.dat", "77,88\r\n"), err::kInputPastEnd},
      {"bad flag after good scores", "SaveGame.dat", put("SaveGame.dat", "77,88,#MAYBE#\r\n"), err::kTypeMismatch},
      {"score out of range", "SaveGame.dat", put("SaveGame.dat", "77,40000,#TRUE#\r\n"), err::kOverflow},
      {"score no game goes on from", "SaveGame.dat", put("SaveGame.dat", "77,32508,#TRUE#\r\n"), err::kOverflow},
      {"score no game falls to", "SaveGame.dat", put("SaveGame.dat", "-32508,0,#FALSE#\r\n"), err::kOverflow},
      {"three names", "Names2.dat", put("Names2.dat", "\"A\",\"B\",\"C\"\r\n"), err::kInputPastEnd},
      {"points not numbers", "Points.dat", put("Points.dat", "3,five\r\n"), err::kTypeMismatch},
      {"points out of range", "Points.dat", put("Points.dat", "-40000,1\r\n"), err::kOverflow},
      {"negative games won", "Points.dat", put("Points.dat", "-1,3\r\n"), err::kInvalidCall},
      {"negative games played", "Points.dat", put("Points.dat", "0,-3\r\n"), err::kInvalidCall},
      {"more games won than played", "Points.dat", put("Points.dat", "4,3\r\n"), err::kInvalidCall},
      {"welcome only blanks", "Welcome.dat", put("Welcome.dat", "  \r\n\r\n"), err::kInputPastEnd},
      {"welcome too large", "Welcome.dat", put("Welcome.dat", "#TRUE#" + std::string(100000, ' ')),
       err::kPathFileAccess},
      {"a folder in the file's place", "Points.dat",
       [](DataFilesTest& t) { fs::create_directory(t.dir_ / "Points.dat"); }, err::kPathFileAccess},
      // A pipe would block a plain open for reading until a writer came along.
      {"a pipe in the file's place", "Welcome.dat",
       [](DataFilesTest& t) { ASSERT_EQ(::mkfifo(t.Path("Welcome.dat").c_str(), 0600), 0); }, err::kPathFileAccess},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Earlier rows may leave a folder or a pipe under a data file's name, so the folder is rebuilt
    // for each row.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (r.make) r.make(*this);
    SetSentinels();
    const Snapshot before = Snapshot::Take();
    void (*read)() = nullptr;
    for (const FileAccess& f : kFiles) {
      if (std::string(f.file) == r.file) read = f.read;
    }
    try {
      read();
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), r.number) << e.Description();
      EXPECT_NE(std::string(e.Description()).find(Path(r.file)), std::string::npos) << e.Description();
    }
    EXPECT_EQ(Snapshot::Take(), before);
  }
}

TEST_F(DataFilesTest, WriteReplacesALongerFileAndKeepsItsPermissions) {
  Put("Points.dat", "12345,67890,and a lot more text that must not survive\r\n");
  fs::permissions(Path("Points.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  game.GamesWon = 1;
  game.GamesPlayed = 2;
  WritePoints();
  EXPECT_EQ(Contents("Points.dat"), "1,2\r\n");
  EXPECT_EQ(fs::status(Path("Points.dat")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Points.dat"});
}

// Writes that cannot be done: the error names the file and the reason, memory keeps its
// values, and the folder holds exactly what it held before.
class FailedWriteTest : public DataFilesTest {
 protected:
  // Runs write with sentinels in game, so callers need not set values, and expects a GameError
  // whose text holds the file's path, the words "could not be saved" and the system's reason. Only
  // GameError is caught; another exception fails the test. What the folder holds afterwards is for
  // the caller to check.
  void ExpectFailure(const std::function<void()>& write, const std::string& file, int16_t number,
                     const std::string& reason) {
    SetSentinels();
    const Snapshot before = Snapshot::Take();
    try {
      write();
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), number) << e.Description();
      const std::string d = e.Description();
      EXPECT_NE(d.find(file + " could not be saved"), std::string::npos) << d;
      EXPECT_NE(d.find(reason), std::string::npos) << d;
    }
    EXPECT_EQ(Snapshot::Take(), before);
  }
};

TEST_F(FailedWriteTest, FolderUnderARegularFile) {
  Put("not-a-folder", "x");
  platform_.data_path = Path("not-a-folder");
  for (const FileAccess& f : kFiles) {
    SCOPED_TRACE(f.file);
    ExpectFailure(f.write, DataFile(f.file), err::kPathFileAccess, "Not a directory");
  }
  EXPECT_EQ(Contents("not-a-folder"), "x");
  EXPECT_EQ(Listing(), std::vector<std::string>{"not-a-folder"});
}

TEST_F(FailedWriteTest, FolderThatDoesNotExist) {
  platform_.data_path = Path("gone");
  ExpectFailure(WriteSaveGame, DataFile("SaveGame.dat"), err::kPathFileAccess, "No such file or directory");
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

TEST_F(FailedWriteTest, SystemFolderThatCannotBeWritten) {
  // /proc refuses new files even to root.
  platform_.data_path = "/proc/self";
  // ExpectFailure is not used because it wants one error number, and here the system may answer
  // with either of two.
  const std::string file = DataFile("Welcome.dat");
  SetSentinels();
  try {
    WriteWelcome();
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    EXPECT_TRUE(e.Number() == err::kPathFileAccess || e.Number() == err::kPermissionDenied) << e.Number();
    EXPECT_NE(std::string(e.Description()).find(file + " could not be saved: "), std::string::npos);
  }
}

TEST_F(FailedWriteTest, FolderInTheFilesPlaceKeepsTheOldContents) {
  // The rename is the step that fails here: the temporary file has been written and must go.
  fs::create_directories(dir_ / "SaveGame.dat" / "keep");
  // The folder keep makes the target a non-empty folder, so its survival shows that the writer did
  // not clear away what stood in its place.
  ExpectFailure(WriteSaveGame, Path("SaveGame.dat"), err::kPathFileAccess, "Is a directory");
  EXPECT_TRUE(fs::is_directory(dir_ / "SaveGame.dat" / "keep"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"SaveGame.dat"});
}

TEST_F(FailedWriteTest, DiskFullMidWriteLeavesTheOldFileWhole) {
  // A file size limit makes the write stop short, as a full disk does, even for root.
  struct sigaction ignore {
  }, old{};
  // By default SIGXFSZ ends the process; when it is ignored, the write returns the error "File too
  // large" instead.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);

  for (const FileAccess& f : kFiles) {
    SCOPED_TRACE(f.file);
    const std::string old = "old contents of " + std::string(f.file) + "\r\n";
    Put(f.file, old);
    auto writeWithLimit = [&] {
      // The limit applies to the whole process, so the destructor restores it when write throws as
      // well, before ExpectFailure compares and before the test writes its next file.
      struct Restore {
        const rlimit& limit;
        ~Restore() { ::setrlimit(RLIMIT_FSIZE, &limit); }
      } restore{saved};
      rlimit tiny = saved;
      // Only the soft limit is lowered, because a process without privileges could not raise the
      // hard one again. Each record is longer than three bytes, such as 33,44 with its line end at
      // seven, so no write can finish.
      tiny.rlim_cur = 3;
      if (::setrlimit(RLIMIT_FSIZE, &tiny) != 0) throw std::runtime_error("setrlimit");
      f.write();
    };
    ExpectFailure(writeWithLimit, Path(f.file), err::kPathFileAccess, "File too large");
    EXPECT_EQ(Contents(f.file), old);
  }
  ::sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Names2.dat", "Points.dat", "SaveGame.dat", "Welcome.dat"}));
}

TEST_F(FailedWriteTest, ReadOnlyFolderKeepsTheOldFile) {
  Put("Points.dat", "3,5\r\n");
  // Replacing a file needs write permission on its folder, so the file's own permissions do not
  // help the writer.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  {
    // Root normally passes permission checks whatever the bits say. The block ends the helper's
    // life before the folder is opened up again.
    testing::PermissionBitsBindRoot bound;
    ASSERT_TRUE(bound.active());
    ExpectFailure(WritePoints, Path("Points.dat"), err::kPermissionDenied, "Permission denied");
  }
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(Contents("Points.dat"), "3,5\r\n");
  EXPECT_EQ(Listing(), std::vector<std::string>{"Points.dat"});
}

}  // namespace
}  // namespace larkspur
