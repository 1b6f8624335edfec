#pragma once
// The robots' level kept in the per-user settings: read once at start, written when the
// player picks another from the menu.

#include <functional>
#include <string>

#include "core/expert_robots.h"

class QAction;

namespace larkspur {

RobotLevel LoadRobotLevel();
void SaveRobotLevel(RobotLevel level);
// Writes the level whenever one of the Robots entries is picked.
void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
