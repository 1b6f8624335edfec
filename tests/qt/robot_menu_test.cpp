#include <QAction>
#include <QMenu>

#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>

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

TEST_F(RobotMenuTest, ExpertIsGreyedWithItsReasonWhereTheSolverIsMissing) {
  QStandardPaths::setTestModeEnabled(true);
  StartUp(true);
  ChooseRobotLevel(RobotLevel::Expert);
  setenv("LARKSPUR_DDS_LIBRARY", "libdds-missing.so.0", 1);
  OfferExpertLevel();
  unsetenv("LARKSPUR_DDS_LIBRARY");
  window_->Sync();
  QAction* expert = window_->MenuAction("MnuExpert");
  ASSERT_NE(expert, nullptr);
  EXPECT_FALSE(expert->isEnabled());
  EXPECT_EQ(expert->text(), "&Expert (needs the libdds0 package)");
  EXPECT_TRUE(window_->MenuAction("MnuClassic")->isChecked());
  EXPECT_EQ(ChosenRobotLevel(), RobotLevel::Classic);
  if (const char* shots = std::getenv("LARKSPUR_TEST_SHOTS")) {  // to look at by hand
    QMenu* robots = window_->findChild<QMenu*>(QStringLiteral("MnuRobots"));
    ASSERT_NE(robots, nullptr);
    robots->popup(QPoint(0, 0));
    QTest::qWait(50);
    robots->grab().save(QString(shots) + "/robots_menu_missing.png");
    robots->hide();
  }
}

TEST_F(WindowTest, TheFitChoiceIsKeptAndTheWindowPlaceClampedToTheScreen) {
  QStandardPaths::setTestModeEnabled(true);  // the settings go to a test folder, not the user's
  QSettings settings(QStringLiteral("Larkspur"), QStringLiteral("Larkspur"));
  for (const char* key : {"fitTable", "windowSize", "windowMaximised"}) settings.remove(QString(key));
  EXPECT_FALSE(LoadFitTable());  // off at first
  StartUp(true);
  SaveFitTableOnChoice([this](const std::string& name) { return window_->MenuAction(name); });
  QAction* fit = window_->MenuAction("MnuFitTable");
  ASSERT_NE(fit, nullptr);
  fit->trigger();
  Pump();
  window_->Sync();
  EXPECT_TRUE(fit->isChecked());
  EXPECT_TRUE(LoadFitTable());
  fit->trigger();
  Pump();
  window_->Sync();
  EXPECT_FALSE(LoadFitTable());

  // What is saved comes back (the offscreen screen is small: a size at most the window's least).
  window_->resize(window_->minimumSizeHint());
  const QSize saved = window_->size();
  SaveWindowPlace(window_.get());
  EXPECT_FALSE(settings.value(QStringLiteral("windowMaximised")).toBool());
  MainWindow other;
  RestoreWindowPlace(&other);
  EXPECT_EQ(other.size(), saved);
  EXPECT_FALSE(other.windowState() & Qt::WindowMaximized);
  settings.setValue(QStringLiteral("windowMaximised"), true);
  settings.sync();
  // A size from a larger screen than this one comes back within this one.
  settings.setValue(QStringLiteral("windowSize"), QSize(100000, 100000));
  settings.sync();
  MainWindow third;
  RestoreWindowPlace(&third);
  const QSize screen = third.screen()->availableGeometry().size();
  EXPECT_LE(third.width(), std::max(screen.width(), third.minimumSizeHint().width()));
  EXPECT_LE(third.height(), std::max(screen.height(), third.minimumSizeHint().height()));
  EXPECT_TRUE(third.windowState() & Qt::WindowMaximized);
  for (const char* key : {"fitTable", "windowSize", "windowMaximised"}) settings.remove(QString(key));
}

}  // namespace
}  // namespace larkspur::testing
