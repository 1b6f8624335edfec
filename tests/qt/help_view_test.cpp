/*
 * Opens the help window and the About box by calling their menu handlers, works them with
 * simulated keys and mouse, and checks both the form state and the Qt widgets. Each test starts
 * with a menu call and then Pump(), since the widgets follow the state in frmHelp and frmAbout
 * only when the views are synced. Input goes the other way: a click or key on a widget shows in
 * the form's state after the next Pump(). The two windows end differently: help is hidden and used
 * again, while the About box is destroyed and made anew.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "app/events.h"
#include "app/help_about.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "tests/qt/test_session.h"
#include "ui/qt/help_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/view_sync.h"

namespace larkspur {
namespace {

class HelpViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    testing::ResetTestSession();
    platform_.app_path = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
    SetPlatform(&platform_);
    platform_.SetEventHandler(DispatchEvent);
    main_ = std::make_unique<QWidget>();
    RegisterHelpAndAboutViews(main_.get());
  }
  // The widgets go first, while the platform is still installed. Clearing the platform then keeps
  // the global pointer from outliving platform_, which dies with the fixture.
  void TearDown() override {
    main_.reset();
    SetPlatform(nullptr);
  }

  // One pass of the game's loop: the queued events reach their handlers, then the views catch up.
  void Pump() {
    QCoreApplication::processEvents();
    platform_.ProcessEvents(platform_.Now());
    SyncViews();
    // A plain processEvents() called outside a running event loop leaves deleteLater() requests
    // waiting, so they are delivered by name here. AboutKeyTest needs this to see its box gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Searches all descendants of main_, top-level windows parented to it included. The result is
  // null if no widget has both this type and this name.
  template <class W>
  W* Find(const char* name) {
    return main_->findChild<W*>(name);
  }

  // Writes a picture of the widget when LARKSPUR_SCREENSHOTS names a folder.
  void Screenshot(QWidget* w, const char* file) {
    const QByteArray dir = qgetenv("LARKSPUR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    w->grab().save(QString::fromUtf8(dir) + "/" + file);
  }

  HeadlessPlatform platform_;
  std::unique_ptr<QWidget> main_;
};

int DifferingPixels(const QImage& a, const QImage& b) {
  // Images of unequal size count as different in every pixel of the first, which also keeps the
  // loop below from reading outside the second.
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST_F(HelpViewTest, HelpWindowShowsOurHelpFileReadOnly) {
  MnuRules_Click();
  Pump();
  auto* window = Find<QWidget>("frmHelp");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Larkspur Help");
  EXPECT_EQ(window->size(), QSize(680, 650));

  auto* text = Find<QTextEdit>("rtbHelp");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->geometry(), QRect(0, 0, 649, 589));
  const QString plain = text->toPlainText();
  EXPECT_TRUE(plain.startsWith("Larkspur\nRules and Help"));
  EXPECT_TRUE(plain.contains(QString::fromUtf8("\u2022\tFollowing suit.")));

  // find() gives a null cursor when the text is absent, otherwise one with the match selected. Its
  // position is then the end of the match, so charFormat() tells the format of the last matched
  // character.
  const QTextCursor heading = text->document()->find("Scoring");
  ASSERT_FALSE(heading.isNull());
  EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
  // pixelSize() is -1 for a font sized in points, so this also requires the size to be set in
  // pixels.
  EXPECT_GT(heading.charFormat().font().pixelSize(), 16);
  const QTextCursor italic = text->document()->find("Bidding Situation");
  ASSERT_FALSE(italic.isNull());
  EXPECT_TRUE(italic.charFormat().fontItalic());
  EXPECT_EQ(text->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // typing changes nothing; no text caret shows, and the keys still scroll the text
  text->setFocus();
  QTest::keyClicks(text, "xyz");
  EXPECT_EQ(text->toPlainText(), plain);
  EXPECT_FALSE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
  QScrollBar* scroll = text->verticalScrollBar();
  // Without something to scroll, the Page Down check below could not succeed whatever the key did.
  ASSERT_GT(scroll->maximum(), 0);
  QTest::keyClick(text, Qt::Key_PageDown);
  EXPECT_GT(scroll->value(), 0);
  QTest::keyClick(text, Qt::Key_PageUp);
  EXPECT_EQ(scroll->value(), 0);
  Screenshot(window, "help.png");
  if (!qgetenv("LARKSPUR_SCREENSHOTS").isEmpty()) {
    QScrollBar* bar = text->verticalScrollBar();
    // Takes at most nine further pictures, help1.png to help9.png. setValue() stops at the
    // maximum, so the last one may overlap the page before it.
    for (int page = 1; bar->value() < bar->maximum() && page < 10; ++page) {
      QCoreApplication::processEvents();
      bar->setValue(bar->value() + bar->pageStep());
      Screenshot(window, ("help" + std::to_string(page) + ".png").c_str());
    }
    bar->setValue(0);
  }

  auto* close = Find<QPushButton>("btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "&Close");
  QTest::mouseClick(close, Qt::LeftButton);
  Pump();
  EXPECT_FALSE(frmHelp.Visible);
  EXPECT_FALSE(window->isVisible());

  // The pointers from the first opening are used again: closing must hide the window, not delete
  // it, and a second opening must not add the text twice.
  MnuRules_Click();
  Pump();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(text->toPlainText(), plain);
}

// A read-only text shows no caret: giving it the keys draws nothing new, and the keys scroll
// it. A word can still be taken with the mouse.
TEST_F(HelpViewTest, HelpTextHasNoCaretAndScrollsByKeys) {
  MnuRules_Click();
  Pump();
  auto* window = Find<QWidget>("frmHelp");
  auto* text = Find<QTextEdit>("rtbHelp");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // A widget has the keyboard focus only in the active window, and activation may take a while,
  // hence the wait after setFocus().
  QApplication::setActiveWindow(window);
  text->clearFocus();
  ASSERT_FALSE(text->hasFocus());
  const QImage unfocused = text->viewport()->grab().toImage();
  text->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));
  EXPECT_EQ(DifferingPixels(text->viewport()->grab().toImage(), unfocused), 0);

  QScrollBar* bar = text->verticalScrollBar();
  ASSERT_EQ(bar->value(), 0);
  QTest::keyClick(text, Qt::Key_PageDown);
  EXPECT_GT(bar->value(), 0);
  QTest::keyClick(text, Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);

  QTextCursor inWord = text->document()->find("Rules");
  // The first match is in the title lines, in view because Home has just scrolled to the top. Two
  // characters in, between "u" and "l", the double click falls inside the word and not on its
  // edge.
  inWord.setPosition(inWord.selectionStart() + 2);
  QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(inWord).center() + QPoint(2, 0));
  EXPECT_EQ(text->textCursor().selectedText(), "Rules");
}

TEST_F(HelpViewTest, CloseBoxHidesTheHelpWindow) {
  MnuRules_Click();
  Pump();
  auto* window = Find<QWidget>("frmHelp");
  ASSERT_NE(window, nullptr);
  window->close();
  Pump();
  EXPECT_FALSE(frmHelp.Visible);
  // Closed means hidden but still loaded, unlike the About box, whose Loaded goes false.
  EXPECT_TRUE(frmHelp.Loaded);
  EXPECT_FALSE(window->isVisible());
}

// Escape closes it from wherever the keys are in it, as the Close button does.
TEST_F(HelpViewTest, EscapeClosesTheHelpWindow) {
  // This first opening makes the widgets that Find() looks up for the loop. The call inside the
  // loop opens the window again after the Escape of the pass before.
  MnuRules_Click();
  Pump();
  auto* window = Find<QWidget>("frmHelp");
  auto* text = Find<QTextEdit>("rtbHelp");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (QWidget* at : {static_cast<QWidget*>(text), static_cast<QWidget*>(Find<QPushButton>("btnClose"))}) {
    MnuRules_Click();
    Pump();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(at, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(frmHelp.Visible) << at->objectName().toStdString();
    EXPECT_FALSE(window->isVisible());
  }
}

// The window grows with the player's drag and the text reflows to the new width; the design
// size is the least, and the window keeps its size when it is closed and opened again.
TEST_F(HelpViewTest, HelpWindowResizesAndItsTextReflows) {
  MnuRules_Click();
  Pump();
  auto* window = Find<QWidget>("frmHelp");
  auto* text = Find<QTextEdit>("rtbHelp");
  auto* close = Find<QPushButton>("btnClose");
  ASSERT_TRUE(window && text && close);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->minimumSize(), QSize(680, 650));
  EXPECT_GT(window->maximumWidth(), 680);
  EXPECT_GT(window->maximumHeight(), 650);

  // the longest paragraph on the first page takes fewer lines once the window is wider
  auto longest = [&] {
    int lines = 0;
    for (QTextBlock b = text->document()->firstBlock(); b.isValid() && b.blockNumber() < 40; b = b.next())
      if (b.layout()) lines = std::max(lines, b.layout()->lineCount());
    return lines;
  };
  const int narrowLines = longest();
  ASSERT_GT(narrowLines, 1);

  window->resize(1280, 900);
  QCoreApplication::processEvents();
  // The window is 1280 - 680 = 600 wider and 900 - 650 = 250 taller than the design. The text
  // takes all of both; the button below moves down by 250 and right by half of 600, which keeps it
  // centred as designed.
  EXPECT_EQ(text->geometry(), QRect(0, 0, 649 + 600, 589 + 250));
  EXPECT_EQ(close->geometry(), QRect(272 + 300, 608 + 250, 81, 25));
  EXPECT_LT(longest(), narrowLines);
  Screenshot(window, "help_wide.png");

  // Below the minimum on both sides, so Qt holds the window at 680 by 650 and the first layout
  // must come back exactly.
  window->resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(680, 650));
  EXPECT_EQ(text->geometry(), QRect(0, 0, 649, 589));
  EXPECT_EQ(close->geometry(), QRect(272, 608, 81, 25));
  EXPECT_EQ(longest(), narrowLines);

  // Larger than the design size both ways, so a window that fell back to its default on reopening
  // would be noticed.
  window->resize(900, 700);
  QTest::mouseClick(close, Qt::LeftButton);
  Pump();
  MnuRules_Click();
  Pump();
  EXPECT_EQ(window->size(), QSize(900, 700));
}

TEST_F(HelpViewTest, AboutBoxCaptions) {
  MnuAbout_Click();
  Pump();
  auto* box = Find<QDialog>("frmAbout");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), "About Larkspur");
  EXPECT_EQ(box->size(), QSize(382, 237));
  EXPECT_EQ(box->findChild<QLabel*>("lblTitle")->text(), "Larkspur");
  EXPECT_EQ(box->findChild<QLabel*>("lblVersion")->text(), "Version 2.0.5");
  EXPECT_EQ(box->findChild<QLabel*>("lblDescription")->text(),
            "Larkspur - a  challenging and enjoyable card game .");
  EXPECT_EQ(box->findChild<QPushButton*>("cmdOK")->text(), "&OK");
  EXPECT_EQ(box->findChild<QPushButton*>("cmdSysInfo")->text(), "&System Info...");
  Screenshot(box, "about.png");

  QTest::mouseClick(box->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
  Pump();
  // An assertion, not an expectation, because the next line reads element 0.
  ASSERT_EQ(platform_.message_boxes.size(), 1u);
  EXPECT_EQ(platform_.message_boxes[0].text, "System Information Is Unavailable At This Time");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time beside the one from HelpViewTest.
class AboutKeyTest : public HelpViewTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(AboutKeyTest, KeyPressesOkAndTheBoxIsGone) {
  MnuAbout_Click();
  Pump();
  // QPointer turns null when the dialog is deleted, so it can be asked after the key press, when a
  // raw pointer would dangle.
  QPointer<QDialog> box = Find<QDialog>("frmAbout");
  ASSERT_TRUE(box);
  const uint64_t first = frmAbout.Instance;
  QTest::keyClick(box, GetParam());
  Pump();
  EXPECT_FALSE(frmAbout.Loaded);
  EXPECT_TRUE(box.isNull());

  MnuAbout_Click();
  Pump();
  // Instance tells the two openings apart; widget addresses could not, since a new dialog may be
  // given the freed one's memory.
  EXPECT_NE(frmAbout.Instance, first);
  EXPECT_NE(Find<QDialog>("frmAbout"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
                         [](const ::testing::TestParamInfo<Qt::Key>& i) {
                           // Test names must be unique. "Enter" is what remains after the other
                           // two, so a fourth key needs its own branch here.
                           return i.param == Qt::Key_Escape   ? "Escape"
                                  : i.param == Qt::Key_Return ? "Return"
                                                              : "Enter";
                         });

}  // namespace
}  // namespace larkspur
