#pragma once
// The robots' level kept in the per-user settings, beside the window's own: read once at
// start, written when the player picks another from the menu.

#include <functional>
#include <string>
#include <vector>

#include "core/expert_robots.h"
#include "forms/forms.h"

class QAction;

namespace larkspur {

RobotLevel LoadRobotLevel();
void SaveRobotLevel(RobotLevel level);
// Writes the level whenever one of the Robots entries is picked.
void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);
// Shows each checkable entry's tick as the model has it.
void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
