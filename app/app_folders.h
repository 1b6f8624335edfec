#pragma once
// Where the program finds its own files (help, sounds, fresh-install data) and where it keeps
// the player's four data files.

#include <string>

namespace larkspur {

struct AppFolders {
  std::string appPath;   // help file and sounds
  std::string dataPath;  // SaveGame.dat, Names2.dat, Points.dat, Welcome.dat; empty: nowhere
};

// programDir: the folder of the program file. A copy run where it was built keeps its files
// beside the program. An installed copy (program in <prefix>/bin, its files in
// <prefix>/share/larkspur) keeps the player's files in the first per-user data folder that
// can be made and written: $XDG_DATA_HOME/larkspur, then <home>/.local/share/larkspur with
// home from $HOME, then from the password database (passwdHome); the fresh-install files are
// copied there on first start. When none can be written, dataPath is the first of them (or
// empty when there is no home at all): never the installation. The three may be null or empty.
AppFolders LocateAppFolders(const std::string& programDir, const char* xdgDataHome, const char* home,
                            const char* passwdHome);

// The user's home folder in the password database; empty when there is none.
std::string PasswordDatabaseHome();

// Whether the data folder can be read from and written to, and if it cannot be written, the
// message that tells the player so.
struct DataFolderCheck {
  bool exists = false;  // a folder stands there, whose files can be read
  std::string problem;  // empty when the folder can be written
};
DataFolderCheck CheckDataFolder(const std::string& dataPath);

// The four data files a fresh installation holds.
inline constexpr const char* kDataFileNames[] = {"SaveGame.dat", "Names2.dat", "Points.dat", "Welcome.dat"};

}  // namespace larkspur
