#include "storage/data_files.h"

#include <array>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "storage/file_io.h"
#include "storage/record.h"

namespace larkspur {

namespace {

constexpr const char* kSaveGameFile = "SaveGame.dat";
constexpr const char* kNamesFile = "Names2.dat";
constexpr const char* kPointsFile = "Points.dat";
constexpr const char* kWelcomeFile = "Welcome.dat";

constexpr std::array kSaveGameLayout = {FieldKind::Number, FieldKind::Number, FieldKind::Flag};
constexpr std::array kNamesLayout = {FieldKind::Text, FieldKind::Text, FieldKind::Text, FieldKind::Text};
constexpr std::array kPointsLayout = {FieldKind::Number, FieldKind::Number};
constexpr std::array kWelcomeLayout = {FieldKind::Flag};

// Every field is parsed before any variable changes, so a bad file leaves memory as it was.
std::vector<FieldValue> ReadRecord(const char* name, std::span<const FieldKind> layout) {
  const std::string path = DataFile(name);
  return ParseRecord(ReadDataFile(path), layout, path);
}

void WriteRecord(const char* name, const RecordWriter& record) { ReplaceFile(DataFile(name), record.Line()); }

}  // namespace

std::string DataFile(const std::string& name) {
  // No folder at all must not become the root folder.
  const std::string& folder = platform().DataPath();
  if (folder.empty())
    throw GameError(err::kPathFileAccess, "Path/File access error: there is no folder for " + name);
  return JoinPath(folder, name);
}

void WriteSaveGame() {
  WriteRecord(kSaveGameFile, RecordWriter().Number(game.OurPoints).Number(game.TheirPoints).Flag(game.GameOn));
}

void ReadSaveGame() {
  const auto v = ReadRecord(kSaveGameFile, kSaveGameLayout);
  // No game reaches such totals, and the first hand played on them could not be added.
  for (size_t i = 0; i < 2; ++i) {
    if (v[i].number < -kTotalLimit || v[i].number > kTotalLimit) {
      throw GameError(err::kOverflow, "Overflow: " + DataFile(kSaveGameFile) + " holds the totals " +
                                          std::to_string(v[0].number) + " and " + std::to_string(v[1].number) +
                                          "; a game goes on only from totals between -" +
                                          std::to_string(kTotalLimit) + " and " + std::to_string(kTotalLimit));
    }
  }
  game.OurPoints = v[0].number;
  game.TheirPoints = v[1].number;
  game.GameOn = v[2].number;
}

void WriteNames() {
  WriteRecord(kNamesFile,
              RecordWriter().Text(game.PlayerName).Text(game.Names[1]).Text(game.Names[2]).Text(game.Names[3]));
}

void ReadNames() {
  auto v = ReadRecord(kNamesFile, kNamesLayout);
  game.PlayerName = std::move(v[0].text);
  game.Names[1] = std::move(v[1].text);
  game.Names[2] = std::move(v[2].text);
  game.Names[3] = std::move(v[3].text);
}

void WritePoints() { WriteRecord(kPointsFile, RecordWriter().Number(game.GamesWon).Number(game.GamesPlayed)); }

void ReadPoints() {
  const auto v = ReadRecord(kPointsFile, kPointsLayout);
  game.GamesWon = v[0].number;
  game.GamesPlayed = v[1].number;
}

void WriteWelcome() { WriteRecord(kWelcomeFile, RecordWriter().Flag(game.DontShowWelcome)); }

void ReadWelcome() {
  const auto v = ReadRecord(kWelcomeFile, kWelcomeLayout);
  game.DontShowWelcome = v[0].number;
}

}  // namespace larkspur
