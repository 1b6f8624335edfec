#include "app/robot_level.h"

#include "forms/forms.h"

namespace larkspur {

namespace {

void Tick(std::vector<MenuEntry>& entries, RobotLevel level) {
  for (MenuEntry& e : entries) {
    if (e.HasCommand && e.Command == MenuCommand::RobotsClassic) e.Checked = level == RobotLevel::Classic;
    if (e.HasCommand && e.Command == MenuCommand::RobotsExpert) e.Checked = level == RobotLevel::Expert;
    Tick(e.Children, level);
  }
}

}  // namespace

void ChooseRobotLevel(RobotLevel level) {
  robotLevels.northSouth = level;
  robotLevels.westEast = level;
  Tick(FrmMain.Menus, level);
}

RobotLevel ChosenRobotLevel() { return robotLevels.westEast; }

}  // namespace larkspur
