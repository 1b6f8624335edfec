#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PutDataFiles(const fs::path& dir, const std::string& tag) {
    for (const char* n : kDataFileNames) Put(dir / n, tag + n);
  }
  fs::path root_;
};

TEST_F(AppFoldersTest, ABuildCopyKeepsItsFilesBesideTheProgram) {
  const fs::path bin = root_ / "build" / "bin";
  PutDataFiles(bin, "build:");
  const AppFolders f = LocateAppFolders(bin.string(), (root_ / "xdg").c_str(), root_.c_str());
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

  AppFolders f = LocateAppFolders((prefix / "bin").string(), xdg.c_str(), root_.c_str());
  EXPECT_EQ(f.appPath, (prefix / "share" / "larkspur").string());
  EXPECT_EQ(f.dataPath, (xdg / "larkspur").string());
  EXPECT_EQ(Read(xdg / "larkspur" / "Points.dat"), "fresh:Points.dat");

  // Later starts keep the player's own files.
  Put(xdg / "larkspur" / "Points.dat", "3,5\r\n");
  f = LocateAppFolders((prefix / "bin").string(), xdg.c_str(), root_.c_str());
  EXPECT_EQ(Read(xdg / "larkspur" / "Points.dat"), "3,5\r\n");
}

TEST_F(AppFoldersTest, WithoutXdgDataHomeTheFolderIsUnderHome) {
  const fs::path prefix = root_ / "prefix";
  fs::create_directories(prefix / "bin");
  PutDataFiles(prefix / "share" / "larkspur" / "data", "fresh:");
  const fs::path home = root_ / "home";
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    const AppFolders f = LocateAppFolders((prefix / "bin").string(), xdg, home.c_str());
    EXPECT_EQ(f.dataPath, (home / ".local" / "share" / "larkspur").string());
  }
  EXPECT_EQ(Read(home / ".local" / "share" / "larkspur" / "Welcome.dat"), "fresh:Welcome.dat");
}

}  // namespace
}  // namespace larkspur
