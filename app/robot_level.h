#pragma once
// The robots' level as the player chooses it from the menu: all three robots, from the next
// deal on (the hand in play keeps the level it began with).

#include "core/expert_robots.h"

namespace larkspur {

// Sets the level and ticks its menu entry.
void ChooseRobotLevel(RobotLevel level);
RobotLevel ChosenRobotLevel();
// At start: the Expert entry greyed, its caption saying why, and the level Classic, where the
// double-dummy solver library the expert needs is not installed.
void OfferExpertLevel();

}  // namespace larkspur
