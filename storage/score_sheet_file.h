#pragma once
// ScoreSheet.dat: the rows of the saved game's score sheet, beside SaveGame.dat, whose own
// record stays as older copies of the game read it. In the record form of the other files: a
// first line naming the file with its version and the count of rows, then a line a hand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace larkspur {

inline constexpr const char* kScoreSheetFile = "ScoreSheet.dat";

// The file keeps the last rows of a game of any length and stays well inside the data
// files' size limit (a row is under a hundred bytes).
inline constexpr size_t kMaxScoreSheetRows = 500;

struct ScoreSheetRow {
  int16_t hand = 0;                      // 1 for the game's first
  std::string deal;                      // the deal's number in plain decimal digits
  int16_t trumps = -1;                   // suit code
  std::array<int16_t, 4> bids{};         // by seat
  std::array<int16_t, 4> tricks{};       // won by each seat
  int16_t ourScore = 0, theirScore = 0;  // the hand's, North-South first
  int16_t ourTotal = 0, theirTotal = 0;  // the game's after it
  bool operator==(const ScoreSheetRow&) const = default;
};

// Writes the rows, the last kMaxScoreSheetRows of them. Throws GameError naming the file.
void WriteScoreSheetFile(const std::vector<ScoreSheetRow>& rows);
// The rows of the file, each field within what a hand can hold and the hands numbered one
// after another, and passing `check` (which throws GameError for rows it refuses). Throws
// GameError for a file missing (53), unreadable or refused; a refused one is kept aside when
// next written, as the other files are.
std::vector<ScoreSheetRow> ReadScoreSheetFile(void (*check)(const std::vector<ScoreSheetRow>& rows,
                                                            const std::string& path) = nullptr);

// The same rules on bytes, for the tests and the fuzzer: the file's contents, and the rows
// from contents (GameError naming `source` when refused).
std::string ScoreSheetText(const std::vector<ScoreSheetRow>& rows);
std::vector<ScoreSheetRow> ParseScoreSheet(const std::string& bytes, const std::string& source);

}  // namespace larkspur
