#pragma once
// The score sheet's window as the game sees it: a table, a row a hand of the game so far, and
// each row in words for the screen reader. Like the last trick's, it never holds up the hand.

#include <cstdint>
#include <string>
#include <vector>

namespace larkspur {

inline constexpr const char* kScoreSheetCaption = "Score Sheet";
inline constexpr const char* kNoHandYet = "No hand has been played yet in this game.";

struct ScoreSheetForm {
  bool Visible = false;
  uint64_t ShowCount = 0;  // every opening brings the window to the front
  std::string Caption = kScoreSheetCaption;
  std::vector<std::string> Headers;
  std::vector<std::vector<std::string>> Cells;  // a row a hand, a cell a header
  std::vector<std::string> RowTexts;            // each row in words
  std::string Note;                             // kNoHandYet, or empty
};

extern ScoreSheetForm frmScoreSheet;

}  // namespace larkspur
