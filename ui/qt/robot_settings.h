#pragma once
// The robots' level kept in the per-user settings, beside the window's own: read once at
// start, written when the player picks another from the menu.

#include <functional>
#include <string>
#include <vector>

#include "core/expert_robots.h"
#include "forms/forms.h"

class QAction;
class QWidget;

namespace larkspur {

// The settings file of the player (the tests' own in Qt's test mode).
std::string SettingsFilePath();

RobotLevel LoadRobotLevel();
void SaveRobotLevel(RobotLevel level);
// Writes the level whenever one of the Robots entries is picked.
void SaveRobotLevelOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);

// Whether the board fits the window, kept the same way.
bool LoadFitTable();
void SaveFitTable(bool on);
void SaveFitTableOnChoice(const std::function<QAction*(const std::string&)>& actionNamed);

// The main window's size and maximised state: restored at start, within the screen it opens on.
void RestoreWindowPlace(QWidget* window);
void SaveWindowPlace(const QWidget* window);
// Shows each checkable entry's tick as the model has it.
void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
