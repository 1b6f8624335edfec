#pragma once
// The player's settings beyond the four data files (the robots' level, Fit Table to Window, the
// window's size), in the per-user settings file Larkspur.conf. The file keeps the form Qt's
// settings class gave it, so the files players already have read as before:
//   [General]
//   fitTable=true
//   robots=expert
//   windowMaximised=false
//   windowSize=@Size(784 635)
// It is read and written as the data files are, never through a lock file that could be waited
// on: a read of at most kMaxDataFileSize bytes that never waits (a pipe, a device or a file too
// large is refused), and a whole-file replace of a regular file only. Any failure leaves the
// usual settings in force and is told once in a session.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larkspur {

// $XDG_CONFIG_HOME/Larkspur/Larkspur.conf, else <home>/.config/Larkspur/Larkspur.conf with the
// home from $HOME or else the password database: the file Qt's settings class used. Relative
// folders are ignored; with no home at all, empty: there is then no settings file.
std::string LocateSettingsFile(const char* xdgConfigHome, const char* home, const char* passwdHome);

// The value of `key` in the [General] group of the file's text; the last one when there are
// several. Blanks round the key and the value, and quotes round the value, are not part of them.
std::optional<std::string> SettingInText(std::string_view text, std::string_view key);
// The text with each key set to its value in the [General] group: its line replaced, or added
// at the group's end (the group made first in the file when missing). Every other line stays.
std::string TextWithSettings(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values);

// Reads `key` from the file at `path`. Nothing when there is no file (or no path), no such key,
// or the file cannot be read; the last is told once in the session.
std::optional<std::string> ReadSetting(const std::string& path, std::string_view key);
// Sets the keys in the file at `path`, making its folder if need be; a file that could not be
// read is kept as <file>.damaged first, as the data files are. A failure is told once in the
// session; nothing is written without a path.
void WriteSettings(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values);

// The settings' values as the file holds them. A flag is false when empty, "0" or "false" in
// any case, as Qt read it; a size is "@Size(<width> <height>)".
bool SettingIsTrue(std::string_view value);
std::string FlagSetting(bool on);
std::optional<std::pair<int, int>> SettingSize(std::string_view value);
std::string SizeSetting(int width, int height);

// Starts a new session's telling: the next failure is told again (for tests).
void ForgetSettingsProblems();

}  // namespace larkspur
