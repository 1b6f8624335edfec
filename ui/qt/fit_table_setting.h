#pragma once
// Whether the board fits the window, kept in the per-user settings: read once at start,
// written when the player ticks or clears the menu's entry.

#include <functional>
#include <string>

class QAction;

namespace larkspur {

bool LoadFitTable();
void SaveFitTable(bool on);
// Writes the choice whenever Fit Table is picked.
void SaveFitTableOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
