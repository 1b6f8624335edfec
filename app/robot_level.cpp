/*
 * Keeps the robots' chosen level, its menu ticks and the entry's note in step. ChooseRobotLevel
 * writes robotLevels, while handRecord.levels holds what the current hand is played at, and
 * RobotLevelNote compares the two. OfferExpertLevel disables the Expert entry, and
 * ChooseRobotLevel then refuses that level.
 */
#include "app/robot_level.h"

#include "core/driver.h"
#include "expert/dd_solver.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

void Tick(std::vector<MenuEntry>& entries, RobotLevel level) {
  for (MenuEntry& e : entries) {
    if (e.Name == "MnuClassic") e.Checked = level == RobotLevel::Classic;
    if (e.Name == "MnuExpert") e.Checked = level == RobotLevel::Expert;
    Tick(e.Children, level);
  }
}

// Searches depth first. The pointer is into the menu's own vectors, so it must not be kept once
// the menus are designed again.
MenuEntry* ExpertEntry(std::vector<MenuEntry>& entries) {
  for (MenuEntry& e : entries) {
    if (e.Name == "MnuExpert") return &e;
    if (MenuEntry* c = ExpertEntry(e.Children)) return c;
  }
  return nullptr;
}

}  // namespace

void ChooseRobotLevel(RobotLevel level) {
  if (level == RobotLevel::Expert)
    if (const MenuEntry* e = ExpertEntry(FrmMain.Menus); e && !e->Enabled) return;
  robotLevels.northSouth = level;
  robotLevels.westEast = level;
  Tick(FrmMain.Menus, level);
}

// One side answers for both, as ChooseRobotLevel sets them alike.
RobotLevel ChosenRobotLevel() { return robotLevels.westEast; }

std::string RobotLevelNote(const MenuEntry& e) {
  if (!e.HasCommand || !e.Checked) return {};
  if (e.Name != "MnuClassic" && e.Name != "MnuExpert") return {};
  const RobotLevels& inPlay = handRecord.levels;
  const bool waits =
      HandRunning() && (inPlay.westEast != robotLevels.westEast || inPlay.northSouth != robotLevels.northSouth);
  return waits ? kFromTheNextDeal : std::string();
}

// Call it after the menus are designed: it edits the entry in place, and a new design would
// replace it.
void OfferExpertLevel() {
  if (expert::OutsideSolverInstalled()) return;
  if (MenuEntry* e = ExpertEntry(FrmMain.Menus)) {
    e->Enabled = false;
    e->Caption += std::string(" (") + expert::kOutsideSolverMissing + ")";
  }
  ChooseRobotLevel(RobotLevel::Classic);
}

}  // namespace larkspur
