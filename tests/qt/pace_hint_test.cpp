#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "app/hint.h"
#include "app/menu_commands.h"
#include "app/pace.h"
#include "core/driver.h"
#include "core/expert_robots.h"
#include "core/trick_rules.h"
#include "tests/qt/window_fixture.h"
#include "ui/qt/pace_hints_setting.h"

namespace larkspur::testing {
namespace {

class PaceHintTest : public WindowTest {
 protected:
  void Pick(const char* name) {
    QAction* a = window_->MenuAction(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    Pump();
    window_->Sync();
  }
};

// The three paces are one choice of three, Normal first ticked; Show Hints a tick of its own,
// off, with Hint greyed until it is on. Each choice is kept in the settings and read back.
TEST_F(PaceHintTest, TheChoicesAreTickedGreyedAndKept) {
  StartUp(true);
  SavePaceAndHintsOnChoice([this](const std::string& name) { return window_->MenuAction(name); });
  EXPECT_EQ(window_->MenuAction("MnuPace")->text(), "Pa&ce");
  QAction* relaxed = window_->MenuAction("MnuRelaxed");
  QAction* normal = window_->MenuAction("MnuNormal");
  QAction* fast = window_->MenuAction("MnuFast");
  QAction* show = window_->MenuAction("MnuShowHints");
  QAction* hint = window_->MenuAction("MnuHint");
  ASSERT_TRUE(relaxed && normal && fast && show && hint);
  ASSERT_NE(normal->actionGroup(), nullptr);
  EXPECT_EQ(normal->actionGroup()->actions(), (QList<QAction*>{relaxed, normal, fast}));
  EXPECT_TRUE(normal->isChecked());
  EXPECT_EQ(LoadPace(), timing::Pace::Normal);
  EXPECT_TRUE(show->isCheckable());
  EXPECT_FALSE(show->isChecked());
  EXPECT_FALSE(LoadShowHints());
  EXPECT_FALSE(hint->isEnabled());
  EXPECT_EQ(hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

  Pick("MnuFast");
  EXPECT_TRUE(fast->isChecked() && !normal->isChecked());
  EXPECT_EQ(ChosenPace(), timing::Pace::Fast);
  EXPECT_EQ(LoadPace(), timing::Pace::Fast);
  Pick("MnuRelaxed");
  EXPECT_EQ(LoadPace(), timing::Pace::Relaxed);

  Pick("MnuShowHints");
  EXPECT_TRUE(show->isChecked());
  EXPECT_TRUE(hint->isEnabled());
  EXPECT_TRUE(LoadShowHints());
  Pick("MnuShowHints");
  EXPECT_FALSE(hint->isEnabled());
  EXPECT_FALSE(LoadShowHints());
}

// Through the real window: a press on the table lets a held trick go; a hint raises its card
// above the hand, worked out on the expert's thread as the program does it. The hints are
// asked in the last six tricks, which the expert solves without libdds: the process keeps it
// unloaded, as the other window tests need.
TEST_F(PaceHintTest, APressLetsTheTrickGoAndTheHintRaisesItsCard) {
  StartUp(true);
  qt_->SetTimeScale(200);
  expertThinksAhead = true;
  expertBudget = expert::Budget{4, 2, 10, 0, 2};
  ChoosePace(timing::Pace::Relaxed);
  ChooseShowHints(true);
  window_->Sync();
  int holds = 0, raised = 0;
  int askedAt = 0;  // the trick a hint was asked in
  QTimer human;
  human.setInterval(2);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (qt_->HasPendingEvents() || MFormDeluxe.Visible) return;
    window_->Sync();
    if (timing::trickHeld) {
      QLabel* note = Find<QLabel>("LblNote");
      EXPECT_TRUE(note->isVisible());
      EXPECT_EQ(note->text(), "Press a key or click to go on.");
      if (++holds == 12) {
        human.stop();
        qt_->Post(Simple(EventKind::SessionEnd));
        return;
      }
      QTest::mouseClick(window_->ClientArea(), Qt::LeftButton, {}, QPoint(300, 300));
      return;
    }
    if (FrmMain.FramBids.Visible) {
      QTest::mouseClick(Find("LblBids(3)"), Qt::LeftButton);
      return;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return;
    if (game.TrickCount < 8) {
      for (int16_t i = 1; i <= kDeckSize; ++i)
        if (IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) {
          QTest::mouseClick(Find("Cds(" + std::to_string(i) + ")"), Qt::LeftButton, {}, QPoint(8, 40));
          break;
        }
      return;
    }
    if (askedAt != game.TrickCount) {
      askedAt = game.TrickCount;
      window_->MenuAction("MnuHint")->trigger();
      return;
    }
    const int16_t card = FrmMain.HintCard;
    if (card == 0) return;  // still being worked out
    QWidget* shown = Find("Cds(" + std::to_string(card) + ")");
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (i != card && game.Cards[i].Place == kPlayer) {
        EXPECT_EQ(Find("Cds(" + std::to_string(i) + ")")->y() - shown->y(), 16) << "240 twips up";
        ++raised;
        break;
      }
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(8, 40));
  });
  human.start();
  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();
  human.stop();
  expertThinksAhead = false;
  expertBudget = {};
  EXPECT_EQ(holds, 12);
  EXPECT_GE(raised, 2);
}

}  // namespace
}  // namespace larkspur::testing
