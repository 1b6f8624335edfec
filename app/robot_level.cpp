#include "app/robot_level.h"

#include "core/driver.h"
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

std::string RobotLevelNote(const MenuEntry& e) {
  if (!e.HasCommand || !e.Checked) return {};
  if (e.Command != MenuCommand::RobotsClassic && e.Command != MenuCommand::RobotsExpert) return {};
  const RobotLevels& inPlay = handRecord.levels;
  const bool waits =
      HandRunning() && (inPlay.westEast != robotLevels.westEast || inPlay.northSouth != robotLevels.northSouth);
  return waits ? kFromTheNextDeal : std::string();
}

}  // namespace larkspur
