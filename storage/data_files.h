#pragma once
// The four data files in the program's data folder (Platform::DataPath): SaveGame.dat,
// Names2.dat, Points.dat, Welcome.dat. Writers replace their file atomically; readers take
// all of a file's fields or none. Failures raise GameError naming the file.

#include <functional>
#include <string>
#include <string_view>

namespace larkspur {

// OurPoints, TheirPoints, GameOn
void WriteSaveGame();
void ReadSaveGame();
// PlayerName, Names(1), Names(2), Names(3)
void WriteNames();
void ReadNames();
// GamesWon, GamesPlayed
void WritePoints();
void ReadPoints();
// DontShowWelcome (the game only ever writes yes)
void WriteWelcome();
void ReadWelcome();

// A data file that could not be read is kept under its name plus this when it is first
// written over: Names2.dat.damaged.
inline constexpr const char* kDamagedSuffix = ".damaged";

// Full path of a data file. Throws GameError when there is no data folder.
std::string DataFile(const std::string& name);

// The rule of the four files for any file of the data folder. Reading hands the file's bytes
// to `take`; a file that cannot be read, or that `take` refuses by throwing GameError, is
// damaged and kept under its name plus kDamagedSuffix when it is next written. Writing replaces
// the file whole. Both throw GameError naming the file.
void ReadDataRecord(const std::string& name,
                    const std::function<void(std::string_view bytes, const std::string& path)>& take);
void WriteDataRecord(const std::string& name, std::string_view contents);

// Forgets which files were found damaged: a new session, on other files.
void ForgetDamagedFiles();

}  // namespace larkspur
