#include "storage/data_files.h"

#include <array>
#include <set>
#include <string>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "storage/file_io.h"
#include "storage/names.h"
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

// Files whose last read failed though they were there. The first write over one keeps what
// was there beside it, so a damaged file can still be looked at or mended by hand.
std::set<std::string>& Damaged() {
  static std::set<std::string> paths;
  return paths;
}

void CheckTotals(const std::string& path, const std::vector<FieldValue>& v) {
  // No game reaches such totals, and the first hand played on them could not be added.
  for (size_t i = 0; i < 2; ++i) {
    if (v[i].number < -kTotalLimit || v[i].number > kTotalLimit) {
      throw GameError(err::kOverflow, "Overflow: " + path + " holds the totals " + std::to_string(v[0].number) +
                                          " and " + std::to_string(v[1].number) +
                                          "; a game goes on only from totals between -" +
                                          std::to_string(kTotalLimit) + " and " + std::to_string(kTotalLimit));
    }
  }
}

void CheckCounts(const std::string& path, const std::vector<FieldValue>& v) {
  // Games are only ever added, and a game won was played.
  if (v[0].number < 0 || v[1].number < 0 || v[0].number > v[1].number) {
    throw GameError(err::kInvalidCall, "Invalid procedure call or argument: " + path + " holds " +
                                           std::to_string(v[0].number) + " games won of " +
                                           std::to_string(v[1].number) + " played");
  }
}

// Every field is parsed, and `check` passed, before any variable changes, so a bad file leaves
// memory as it was. A file whose values `check` refuses is as damaged as one that cannot be
// parsed: both are kept before they are written over.
std::vector<FieldValue> ReadRecord(const char* name, std::span<const FieldKind> layout,
                                   void (*check)(const std::string& path,
                                                 const std::vector<FieldValue>&) = nullptr) {
  std::vector<FieldValue> values;
  ReadDataRecord(name, [&](std::string_view bytes, const std::string& path) {
    values = ParseRecord(bytes, layout, path);
    if (check) check(path, values);
  });
  return values;
}

void WriteRecord(const char* name, const RecordWriter& record) { WriteDataRecord(name, record.Line()); }

}  // namespace

void ReadDataRecord(const std::string& name,
                    const std::function<void(std::string_view bytes, const std::string& path)>& take) {
  const std::string path = DataFile(name);
  try {
    take(ReadDataFile(path), path);
    Damaged().erase(path);
  } catch (const GameError& e) {
    if (e.Number() == err::kFileNotFound) Damaged().erase(path);
    else Damaged().insert(path);
    throw;
  }
}

void WriteDataRecord(const std::string& name, std::string_view contents) {
  const std::string path = DataFile(name);
  const bool damaged = Damaged().contains(path);
  ReplaceFile(path, contents, damaged ? kDamagedSuffix : "");
  if (damaged) Damaged().erase(path);
}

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
  const auto v = ReadRecord(kSaveGameFile, kSaveGameLayout, CheckTotals);
  game.OurPoints = v[0].number;
  game.TheirPoints = v[1].number;
  game.GameOn = v[2].number;
}

void WriteNames() {
  WriteRecord(kNamesFile,
              RecordWriter().Text(game.PlayerName).Text(game.Names[1]).Text(game.Names[2]).Text(game.Names[3]));
}

void ReadNames() {
  // A hand-edited or foreign file may hold anything: its names are tidied as typed ones are.
  const auto v = ReadRecord(kNamesFile, kNamesLayout);
  game.PlayerName = NameFromFile(v[0].text);
  game.Names[1] = NameFromFile(v[1].text);
  game.Names[2] = NameFromFile(v[2].text);
  game.Names[3] = NameFromFile(v[3].text);
}

void WritePoints() { WriteRecord(kPointsFile, RecordWriter().Number(game.GamesWon).Number(game.GamesPlayed)); }

void ReadPoints() {
  const auto v = ReadRecord(kPointsFile, kPointsLayout, CheckCounts);
  game.GamesWon = v[0].number;
  game.GamesPlayed = v[1].number;
}

void WriteWelcome() { WriteRecord(kWelcomeFile, RecordWriter().Flag(game.DontShowWelcome)); }

void ReadWelcome() {
  const auto v = ReadRecord(kWelcomeFile, kWelcomeLayout);
  game.DontShowWelcome = v[0].number;
}

void ForgetDamagedFiles() { Damaged().clear(); }

}  // namespace larkspur
