#include <sys/stat.h>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/menu_commands.h"
#include "app/robot_level.h"
#include "app/settings_file.h"
#include "core/driver.h"
#include "core/trick_rules.h"
#include "expert/dd_solver.h"
#include "tests/qt/window_fixture.h"
#include "ui/qt/fit_table_setting.h"
#include "ui/qt/robot_level_setting.h"
#include "ui/qt/window_place.h"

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

// Classic and Expert are one choice of two: radio marks, one group, one mark at a time.
TEST_F(RobotMenuTest, TheLevelsAreOneChoiceOfTwoWithRadioMarks) {
  StartUp(true);
  QAction* classic = window_->MenuAction("MnuClassic");
  QAction* expert = window_->MenuAction("MnuExpert");
  // A picture of the open menu when LARKSPUR_SCREENSHOTS names a folder.
  if (const QString dir = qEnvironmentVariable("LARKSPUR_SCREENSHOTS"); !dir.isEmpty()) {
    auto* robots = window_->findChild<QMenu*>("MnuRobots");
    ASSERT_NE(robots, nullptr);
    robots->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(robots));
    EXPECT_TRUE(robots->grab().save(dir + "/robots_menu.png"));
    robots->hide();
  }
  ASSERT_NE(classic->actionGroup(), nullptr);
  EXPECT_EQ(classic->actionGroup(), expert->actionGroup());
  EXPECT_TRUE(classic->actionGroup()->isExclusive());
  EXPECT_EQ(classic->actionGroup()->actions().size(), 2);
  // the other checkable entry keeps its tick
  EXPECT_EQ(window_->MenuAction("MnuFitTable")->actionGroup(), nullptr);
}

// A level chosen while a hand is played says, on its entry, that it applies from the next
// deal; the next deal plays it and the note goes.
TEST_F(RobotMenuTest, AChangeMidHandSaysItAppliesFromTheNextDeal) {
  StartUp(true);
  qt_->SetTimeScale(400);
  QAction* classic = window_->MenuAction("MnuClassic");
  QAction* expert = window_->MenuAction("MnuExpert");
  EXPECT_EQ(expert->text(), "&Expert");
  int hands = 0;
  std::vector<QString> atScores;
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    atScores.push_back(expert->text());
    QTest::mouseClick(dialog_->Caption(0), Qt::LeftButton);  // "Next Hand"
  };
  QString midHand, nextDeal;
  QTimer human;
  human.setInterval(2);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (qt_->HasPendingEvents() || MFormDeluxe.Visible) return;
    if (FrmMain.FramBids.Visible) {
      if (++hands == 2) {
        nextDeal = expert->text();
        human.stop();
        qt_->Post(Simple(EventKind::SessionEnd));
        return;
      }
      expert->trigger();  // chosen mid-hand, at the bid
      qt_->ProcessEvents(qt_->Clock());
      window_->Sync();
      midHand = expert->text();
      QTest::mouseClick(Find("LblBids(4)"), Qt::LeftButton);
      return;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return;
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) {
        QTest::mouseClick(Find("Cds(" + std::to_string(i) + ")"), Qt::LeftButton, {}, QPoint(8, 40));
        break;
      }
  });
  human.start();
  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();
  human.stop();
  EXPECT_EQ(midHand, "&Expert  (from the next deal)");
  EXPECT_TRUE(expert->isChecked());
  EXPECT_FALSE(classic->isChecked());
  EXPECT_EQ(classic->text(), "&Classic");
  EXPECT_EQ(atScores, std::vector<QString>{"&Expert  (from the next deal)"});
  EXPECT_EQ(nextDeal, "&Expert");
  EXPECT_EQ(hands, 2);
}

TEST_F(RobotMenuTest, ExpertIsGreyedWithItsReasonWhereTheSolverIsMissing) {
  // Run with others in one process (shuffled), an earlier test may have loaded libdds.
  if (expert::OutsideSolverLoadTried()) GTEST_SKIP() << "libdds was loaded by an earlier test in this process";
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

// The settings file in a home of the test's own: what stands there is never waited on, a
// trouble is told once, and the game goes on with the usual settings.
TEST_F(WindowTest, TheSettingsNeverWaitAndATroubleIsToldOnce) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  struct Restore {
    QByteArray config;
    ~Restore() {
      qputenv("XDG_CONFIG_HOME", config);
      ForgetSettingsProblems();
    }
  } restore{oldConfig};
  const std::filesystem::path folder = home.path().toStdString() + "/Larkspur";
  const std::filesystem::path file = folder / "Larkspur.conf";

  struct Row {
    const char* name;
    std::function<void()> make;
    bool told;  // a message at the first read
    bool kept;  // the choice is kept
    std::function<void()> check;
  };
  auto isPipe = [&] { EXPECT_TRUE(std::filesystem::is_fifo(file)); };
  auto isSmall = [&] { EXPECT_LT(std::filesystem::file_size(file), 100u); };
  const Row rows[] = {
      // Qt's lock file waited for ever on this at the first write.
      {"a folder where the lock file would be",
       [&] { std::filesystem::create_directories(folder / "Larkspur.conf.lock"); }, false, true, isSmall},
      // ...and a plain read of a pipe waited for a writer.
      {"a pipe as the settings file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, true, false, isPipe},
      {"a settings file of 100 MB",
       [&] {
         std::ofstream(file) << "[General]\nfitTable=true\n";
         std::filesystem::resize_file(file, 100u << 20);
       },
       true, true, isSmall},
      // Qt replaced it, and as root left it writable.
      {"a read-only settings file",
       [&] {
         std::ofstream(file) << "[General]\nrobots=classic\n";
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
       },
       false, false,
       [&] {
         EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                   std::filesystem::perms::owner_read);
         std::ifstream in(file);
         EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[General]\nrobots=classic\n");
         EXPECT_EQ(boxes_.size(), 1u);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ForgetSettingsProblems();
    boxes_.clear();
    r.make();
    EXPECT_FALSE(LoadFitTable());
    EXPECT_EQ(boxes_.size(), r.told ? 1u : 0u);
    SaveFitTable(true);
    EXPECT_EQ(LoadFitTable(), r.kept);
    EXPECT_LE(boxes_.size(), 1u);
    r.check();
  }
}

}  // namespace
}  // namespace larkspur::testing
