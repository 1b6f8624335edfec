#pragma once
// The pace and whether hints are offered, kept in the per-user settings beside the robots'
// level: read once at start, written when the player picks another from the menu.

#include <functional>
#include <string>

#include "base/timings.h"

class QAction;

namespace larkspur {

timing::Pace LoadPace();
void SavePace(timing::Pace pace);
bool LoadShowHints();
void SaveShowHints(bool on);
// Writes the pace, or the hints' offer, whenever one of their entries is picked.
void SavePaceAndHintsOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
