#include <QAction>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

#include "app/robot_level.h"
#include "tests/qt/window_fixture.h"
#include "ui/qt/robot_settings.h"

namespace larkspur::testing {
namespace {

class RobotMenuTest : public WindowTest {
 protected:
  void TearDown() override {
    robotLevels = {};
    WindowTest::TearDown();
  }
};

TEST_F(RobotMenuTest, TicksFollowTheChoiceAndTheChoiceIsKept) {
  QStandardPaths::setTestModeEnabled(true);  // the settings go to a test folder, not the user's
  StartUp(true);
  SaveRobotLevelOnChoice([this](const std::string& name) { return window_->MenuAction(name); });
  QAction* classic = window_->MenuAction("MnuClassic");
  QAction* expert = window_->MenuAction("MnuExpert");
  ASSERT_NE(classic, nullptr);
  ASSERT_NE(expert, nullptr);
  EXPECT_EQ(window_->MenuAction("MnuRobots")->text(), "&Robots");
  EXPECT_TRUE(classic->isCheckable() && classic->isChecked());
  EXPECT_FALSE(expert->isChecked());

  expert->trigger();
  Pump();
  window_->Sync();
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Expert);
  EXPECT_TRUE(expert->isChecked());
  EXPECT_FALSE(classic->isChecked());
  EXPECT_EQ(LoadRobotLevel(), RobotLevel::Expert);

  // Picking the entry already ticked leaves it ticked.
  expert->trigger();
  Pump();
  window_->Sync();
  EXPECT_TRUE(expert->isChecked());

  classic->trigger();
  Pump();
  window_->Sync();
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Classic);
  EXPECT_EQ(LoadRobotLevel(), RobotLevel::Classic);
  QSettings(QStringLiteral("Larkspur"), QStringLiteral("Larkspur")).remove(QStringLiteral("robots"));
}

}  // namespace
}  // namespace larkspur::testing
