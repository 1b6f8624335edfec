#pragma once
// Where the program finds its own files (help, sounds, fresh-install data) and where it keeps
// the player's four data files.

#include <string>

namespace larkspur {

struct AppFolders {
  std::string appPath;   // help file and sounds
  std::string dataPath;  // SaveGame.dat, Names2.dat, Points.dat, Welcome.dat
};

// programDir: the folder of the program file. A copy run where it was built keeps its files
// beside the program. An installed copy (program in <prefix>/bin, its files in
// <prefix>/share/larkspur) keeps the player's files in the per-user data folder
// ($XDG_DATA_HOME/larkspur, by default ~/.local/share/larkspur), where the fresh-install files
// are copied on first start. xdgDataHome and home may be null or empty.
AppFolders LocateAppFolders(const std::string& programDir, const char* xdgDataHome, const char* home);

// The four data files a fresh installation holds.
inline constexpr const char* kDataFileNames[] = {"SaveGame.dat", "Names2.dat", "Points.dat", "Welcome.dat"};

}  // namespace larkspur
