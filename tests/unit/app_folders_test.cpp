/*
 * Checks where the program looks for its shipped files and where it keeps the player's, using real
 * folders under a temp root. Each test lays out a build folder or an installed prefix, calls
 * LocateAppFolders with the program's folder, the XDG data folder, the home and the password
 * database's home as plain arguments, and then looks at the returned paths and at what is on disk.
 * Since the environment is passed in, no test has to change the process's own variables. The last
 * test gives paths straight to CheckDataFolder.
 */
#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace larkspur {
namespace {

namespace fs = std::filesystem;

class AppFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("larkspur-folders-" + std::to_string(rd()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& p) {
    // A file that is missing reads as an empty string, so comparing with tagged contents also
    // proves that the file exists.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PutDataFiles(const fs::path& dir, const std::string& tag) {
    // The contents are the tag and then the file's own name, as in "fresh:Points.dat", so a later
    // read shows both which set a copy came from and that no two files were swapped.
    for (const char* n : kDataFileNames) Put(dir / n, tag + n);
  }
  fs::path root_;
};

TEST_F(AppFoldersTest, ABuildCopyKeepsItsFilesBesideTheProgram) {
  const fs::path bin = root_ / "build" / "bin";
  // The data files lying next to the program are what this layout has and the installed one lacks:
  // there, bin is left empty and the files are under share/larkspur/data.
  PutDataFiles(bin, "build:");
  const AppFolders f = LocateAppFolders(bin.string(), (root_ / "xdg").c_str(), root_.c_str(), nullptr);
  EXPECT_EQ(f.appPath, bin.string());
  EXPECT_EQ(f.dataPath, bin.string());
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(AppFoldersTest, AnInstalledCopyUsesThePerUserFolderAndItsInstalledFiles) {
  const fs::path prefix = root_ / "prefix";
  fs::create_directories(prefix / "bin");
  PutDataFiles(prefix / "share" / "larkspur" / "data", "fresh:");
  Put(prefix / "share" / "larkspur" / "QuenbyHelp.rtf", "{\\rtf1 }");
  const fs::path xdg = root_ / "xdg";

  AppFolders f = LocateAppFolders((prefix / "bin").string(), xdg.c_str(), root_.c_str(), nullptr);
  EXPECT_EQ(f.appPath, (prefix / "share" / "larkspur").string());
  EXPECT_EQ(f.dataPath, (xdg / "larkspur").string());
  EXPECT_EQ(Read(xdg / "larkspur" / "Points.dat"), "fresh:Points.dat");

  // Later starts keep the player's own files.
  Put(xdg / "larkspur" / "Points.dat", "3,5\r\n");
  // The second call finds the folder already filled. Points.dat now differs from the installed
  // copy, so copying it again would bring back "fresh:Points.dat" and lose the player's points.
  f = LocateAppFolders((prefix / "bin").string(), xdg.c_str(), root_.c_str(), nullptr);
  EXPECT_EQ(Read(xdg / "larkspur" / "Points.dat"), "3,5\r\n");
}

TEST_F(AppFoldersTest, WithoutXdgDataHomeTheFolderIsUnderHome) {
  const fs::path prefix = root_ / "prefix";
  fs::create_directories(prefix / "bin");
  PutDataFiles(prefix / "share" / "larkspur" / "data", "fresh:");
  const fs::path home = root_ / "home";
  // Null, empty and relative values all count as not set. The home is not cleared between passes,
  // so the first pass fills the folder and the other two find it there.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    const AppFolders f = LocateAppFolders((prefix / "bin").string(), xdg, home.c_str(), nullptr);
    EXPECT_EQ(f.dataPath, (home / ".local" / "share" / "larkspur").string());
  }
  EXPECT_EQ(Read(home / ".local" / "share" / "larkspur" / "Welcome.dat"), "fresh:Welcome.dat");
}

// Every file under `dir`, with its contents.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    // A folder is recorded as "/", so even an empty folder added to the tree makes two snapshots
    // differ.
    files[e.path().string()] = e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "/";
  }
  return files;
}

// The usual order for an installed copy: $XDG_DATA_HOME if it is an absolute folder (or can be
// made one), else the home's .local/share, the home from $HOME or else the password database;
// the first that can be written. Whatever happens, the installation is never written.
TEST_F(AppFoldersTest, AnInstalledCopyFallsBackInTheUsualOrderAndNeverUsesItsInstallation) {
  const fs::path prefix = root_ / "prefix";
  fs::create_directories(prefix / "bin");
  PutDataFiles(prefix / "share" / "larkspur" / "data", "fresh:");
  // Taken before the first call, so a change made by any row shows up in the comparison at the end
  // of that row.
  const auto installed = Tree(prefix);
  // A regular file where a folder is needed makes creating folders fail whatever rights the user
  // has, which permission bits would not do for root.
  Put(root_ / "a-file", "x");
  const std::string file = (root_ / "a-file").string();
  const std::string underFile = (root_ / "a-file" / "sub").string();
  const std::string xdg = (root_ / "xdg").string(), home = (root_ / "home").string(), pw = (root_ / "pw").string();
  auto perUser = [](const std::string& h) { return (fs::path(h) / ".local" / "share" / "larkspur").string(); };

  struct Row {
    const char* name;
    const char *xdg, *home, *pw;
    std::string dataPath;
    bool freshFiles;  // the fresh-install files are there
  };
  // Each row's path follows from the first candidate that works. For "xdg a file", a-file/larkspur
  // cannot be created, so the home gives home/.local/share/larkspur. For "xdg under a file" the
  // home is null as well, and the password database's home is used. When every candidate fails,
  // the first absolute one is still returned, and with no absolute one the path is empty.
  const Row rows[] = {
      {"xdg folder", xdg.c_str(), home.c_str(), pw.c_str(), xdg + "/larkspur", true},
      {"home unset", nullptr, nullptr, pw.c_str(), perUser(pw), true},
      {"home empty", "", "", pw.c_str(), perUser(pw), true},
      {"home relative", nullptr, "rel/home", pw.c_str(), perUser(pw), true},
      {"xdg a file", file.c_str(), home.c_str(), pw.c_str(), perUser(home), true},
      {"xdg under a file", underFile.c_str(), nullptr, pw.c_str(), perUser(pw), true},
      {"home a file", nullptr, file.c_str(), pw.c_str(), perUser(pw), true},
      // Nowhere to write: the folder the game would have used, outside the installation.
      {"nothing writable", file.c_str(), file.c_str(), underFile.c_str(), file + "/larkspur", false},
      {"no home at all", nullptr, nullptr, nullptr, "", false},
      {"only relative", "rel/xdg", "rel/home", "", "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without this, files copied for an earlier row would still be there and could pass for this
    // row's copies.
    for (const char* dir : {"xdg", "home", "pw"}) fs::remove_all(root_ / dir);
    const AppFolders f = LocateAppFolders((prefix / "bin").string(), r.xdg, r.home, r.pw);
    EXPECT_EQ(f.appPath, (prefix / "share" / "larkspur").string());
    EXPECT_EQ(f.dataPath, r.dataPath);
    if (r.freshFiles) {
      for (const char* n : kDataFileNames) EXPECT_EQ(Read(fs::path(f.dataPath) / n), std::string("fresh:") + n);
    }
    EXPECT_EQ(Tree(prefix), installed);
    EXPECT_EQ(Read(root_ / "a-file"), "x");
  }
}

TEST_F(AppFoldersTest, TheDataFolderIsCheckedOnce) {
  Put(root_ / "a-file", "x");
  struct Row {
    std::string path;
    bool exists;
    std::string problem;  // empty: none
  };
  // The reason in the middle of each message is the system's own wording for the error, so the
  // expected texts depend on the platform's error strings.
  const std::string kept = " The game plays on, but a saved game, new names and statistics will not be kept.";
  const Row rows[] = {
      {root_.string(), true, ""},
      {(root_ / "gone").string(), false,
       "Larkspur cannot keep its files in " + (root_ / "gone").string() + ": No such file or directory." + kept},
      {(root_ / "a-file").string(), false,
       "Larkspur cannot keep its files in " + (root_ / "a-file").string() + ": Not a directory." + kept},
      {"", false, "Larkspur has no folder to keep its files in: no home folder is known." + kept},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    const DataFolderCheck c = CheckDataFolder(r.path);
    EXPECT_EQ(c.exists, r.exists);
    EXPECT_EQ(c.problem, r.problem);
  }
}

}  // namespace
}  // namespace larkspur
