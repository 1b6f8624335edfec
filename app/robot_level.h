#pragma once
// The robots' level as the player chooses it from the menu: all three robots, from the next
// deal on (the hand in play keeps the level it began with).

#include <string>

#include "core/expert_robots.h"
#include "forms/forms.h"

namespace larkspur {

inline constexpr const char* kFromTheNextDeal = "  (from the next deal)";

// Sets the level and ticks its menu entry.
void ChooseRobotLevel(RobotLevel level);
RobotLevel ChosenRobotLevel();
// What the menu adds to the entry's caption: for the level chosen while a hand is played at
// another, that it applies from the next deal; otherwise nothing.
std::string RobotLevelNote(const MenuEntry& e);
// At start: the Expert entry greyed, its caption saying why, and the level Classic, where the
// double-dummy solver library the expert needs is not installed.
void OfferExpertLevel();

}  // namespace larkspur
