// The score sheet's window in the real program: opened by its shortcut, showing the game's
// hands as a table that a screen reader reads, following the game while open, and closed by
// Escape.
#include <QAccessible>

#include "core/bidding_round.h"
#include "core/deal_number.h"
#include "core/hand_log.h"
#include "core/score_sheet.h"
#include "forms/score_sheet_form.h"
#include "ui/qt/score_sheet_view.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class ScoreSheetViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    view_ = new ScoreSheetView(window_.get());  // the window's, as in the program
  }
  ScoreSheetView* view_ = nullptr;
};

TEST_F(ScoreSheetViewTest, TheShortcutShowsTheHandsAsATableThatIsReadAndEscapeClosesIt) {
  StartUp(true);
  WriteData("SaveGame.dat", "61,60,#TRUE#\r\n");
  WriteData("ScoreSheet.dat", "\"Larkspur score sheet\",1,1\r\n1,\"42\"," +
                                  std::to_string(TrumpsOfDealer(DealOfNumber(42)->dealer)) +
                                  ",3,3,3,3,4,3,3,3,61,60,61,60\r\n");
  game.GameOn = kYes;
  game.OurPoints = 61;
  game.TheirPoints = 60;
  LoadScoreSheet();
  ASSERT_EQ(ScoreSheetRows().size(), 1u);

  PressKey(QKeySequence("Ctrl+G"));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    Pump();
    return view_->isVisible();
  }));
  EXPECT_EQ(view_->windowTitle(), "Score Sheet");
  QTableWidget* t = view_->Table();
  ASSERT_EQ(t->rowCount(), 1);
  ASSERT_EQ(t->columnCount(), 14);
  EXPECT_EQ(t->horizontalHeaderItem(13)->data(Qt::AccessibleTextRole).toString(), "Deal");
  EXPECT_EQ(t->horizontalHeaderItem(3)->data(Qt::AccessibleTextRole).toString(), "Player bid");
  EXPECT_EQ(t->item(0, 13)->text(), "42");
  EXPECT_EQ(t->item(0, 11)->text(), "61");
  EXPECT_FALSE(view_->NoteLabel()->isVisible());

  // the reader: the table by its name, the row's first cell as the whole hand
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Score sheet");
  ASSERT_NE(table->tableInterface(), nullptr);
  QAccessibleInterface* first = table->tableInterface()->cellAt(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(QAccessible::Name).toStdString(), frmScoreSheet.RowTexts[0]);
  EXPECT_EQ(frmScoreSheet.RowTexts[0].rfind("Hand 1, deal 42, ", 0), 0u);

  // a new game empties it while it is open
  NewScoreSheet();
  Pump();
  EXPECT_EQ(t->rowCount(), 0);
  EXPECT_TRUE(view_->NoteLabel()->isVisible());
  EXPECT_EQ(view_->NoteLabel()->text().toStdString(), kNoHandYet);

  QTest::keyClick(t, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    Pump();
    return !view_->isVisible();
  }));
  EXPECT_FALSE(frmScoreSheet.Visible);
}

}  // namespace
}  // namespace larkspur::testing
