#pragma once
// The score sheet: the game's hands so far, a row a hand scored. This session's hands come from
// the hand log; a loaded game's earlier hands from ScoreSheet.dat, which is written beside
// SaveGame.dat whenever the game is saved and read whenever SaveGame.dat is.

#include <vector>

#include "storage/score_sheet_file.h"

namespace larkspur {

// Every row, oldest first: the loaded game's earlier hands, then the hand log's scored ones.
std::vector<ScoreSheetRow> ScoreSheetRows();

// A new game: no rows, and the hand log emptied.
void NewScoreSheet();
// Writes ScoreSheet.dat. Throws GameError naming the file.
void SaveScoreSheet();
// SaveGame.dat has just been read into the game: the saved game's rows, or none when it holds
// no game in progress. A file that is missing, damaged, or not this saved game's (its last
// totals are not the saved ones: another game's, or one an older copy left behind) gives none;
// a damaged one is kept aside when the sheet is next saved. Never throws, never tells.
void LoadScoreSheet();

// The window's model from the rows, with the hand in play as a last row of its own.
void FillScoreSheetForm();
// The rows have changed: an open window follows them.
void ScoreSheetChanged();

}  // namespace larkspur
