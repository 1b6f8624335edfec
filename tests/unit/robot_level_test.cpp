/*
 * Checks that the robots' level can be picked from the menu and that a change waits for the next
 * deal. Menu events set the shared robotLevels and move the tick, while BeginHandRecord copies the
 * choice for the hand, which is what HandLevel then reports.
 */
#include "app/robot_level.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/menu_commands.h"
#include "core/expert_robots.h"
#include "forms/forms.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

// Searches depth first, submenus included, and gives nullptr when no entry has the name. The
// pointer leads into the vector passed in.
const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::string& name) {
  for (const MenuEntry& e : entries) {
    if (e.Name == name) return &e;
    if (const MenuEntry* c = Find(e.Children, name)) return c;
  }
  return nullptr;
}

class RobotLevelTest : public HandTest {
 protected:
  void TearDown() override {
    // Both are globals that would carry a chosen level into later tests.
    robotLevels = {};
    handRecord = {};
    HandTest::TearDown();
  }
};

TEST_F(RobotLevelTest, MenuTicksTheLevelChosen) {
  const MenuEntry* classic = Find(FrmMain.Menus, "MnuClassic");
  const MenuEntry* expert = Find(FrmMain.Menus, "MnuExpert");
  ASSERT_NE(classic, nullptr);
  ASSERT_NE(expert, nullptr);
  EXPECT_EQ(Find(FrmMain.Menus, "MnuRobots")->Caption, "&Robots");
  EXPECT_TRUE(classic->Checkable && classic->Checked);
  EXPECT_TRUE(expert->Checkable && !expert->Checked);

  DispatchEvent(MenuEvent("MnuExpert"));
  EXPECT_EQ(robotLevels.westEast, RobotLevel::Expert);
  EXPECT_EQ(robotLevels.northSouth, RobotLevel::Expert);
  // Looked up again, so the check holds even if the event rebuilt the menu.
  EXPECT_FALSE(Find(FrmMain.Menus, "MnuClassic")->Checked);
  EXPECT_TRUE(Find(FrmMain.Menus, "MnuExpert")->Checked);

  DispatchEvent(MenuEvent("MnuClassic"));
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Classic);
  EXPECT_TRUE(Find(FrmMain.Menus, "MnuClassic")->Checked);
  EXPECT_FALSE(Find(FrmMain.Menus, "MnuExpert")->Checked);
}

TEST_F(RobotLevelTest, TheHandInPlayKeepsItsLevel) {
  ChooseRobotLevel(RobotLevel::Expert);
  BeginHandRecord();
  ChooseRobotLevel(RobotLevel::Classic);
  EXPECT_EQ(HandLevel(kWest), RobotLevel::Expert);
  EXPECT_EQ(HandLevel(kNorth), RobotLevel::Expert);
  BeginHandRecord();  // the next deal
  EXPECT_EQ(HandLevel(kEast), RobotLevel::Classic);
}

}  // namespace
}  // namespace larkspur::test
