// A window manager's close request (its close shortcut, a task-bar menu: WM_DELETE_WINDOW) on
// a modal window the game waits on. A question of the game's is answered by its buttons only:
// the request is refused, the window stays up, and the game gets the button's answer. The name
// prompt takes it as its Cancel.
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "storage/names.h"
#include "table/message_dialog.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

// What the window system does on a close request: a close event on the widget's own window.
void RequestClose(QWidget* w) {
  ASSERT_NE(w->windowHandle(), nullptr);
  QCloseEvent e;
  QCoreApplication::sendEvent(w->windowHandle(), &e);
}

struct CloseCase {
  const char* name;
  std::function<bool(QWidget*)> isIt;            // the window this case waits on
  std::function<std::string(QtPlatform&)> open;  // shows it and returns what the game got
  std::function<void(QWidget*)> answer;          // clicks the button that answers it
  std::string expected;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseRequestTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestTest, IsRefusedAndTheButtonAnswers) {
  const CloseCase& c = GetParam();
  StartUp(true);
  qt_->message_box_hook = nullptr;
  qt_->input_hook = nullptr;
  qt_->modal_shown_hook = nullptr;
  QPointer<QWidget> window;
  bool upAfterRequest = false;
  QTimer person;  // looks for the window, asks the window system to close it, then answers
  person.setInterval(10);
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (!window) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && c.isIt(w)) window = w;
      if (window) RequestClose(window);
      return;
    }
    person.stop();
    upAfterRequest = window->isVisible();
    c.answer(window);
  });
  person.start();
  const std::string answer = c.open(*qt_);
  EXPECT_TRUE(upAfterRequest);
  EXPECT_EQ(answer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ModalWindows, CloseRequestTest,
    ::testing::Values(
        CloseCase{
            "MessageDialog", [](QWidget* w) { return w->objectName() == "MFormDeluxe"; },
            [](QtPlatform&) {
              MsgBoxDeluxe("Player Put number of games won and total played back to zero?", "Yes Please",
                           "Ooops No", "", 3, "Delete statistics?");
              return std::to_string(game.DialogAnswer);
            },
            [](QWidget* w) { QTest::mouseClick(static_cast<MessageDialogView*>(w)->Caption(1), Qt::LeftButton); },
            "1"},
        CloseCase{"SystemMessageBox", [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [](QtPlatform& qt) {
                    qt.SystemMessageBox("Helpfile is not available", MsgIcon::None);
                    return std::string("returned");
                  },
                  [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); }, "returned"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name prompt asks nothing that a close could lose: the window system's close request is
// its Cancel, which keeps the name.
TEST_F(WindowTest, TheNamePromptsCloseRequestAnswersCancel) {
  StartUp(true);
  qt_->input_hook = nullptr;
  QPointer<QInputDialog> prompt;
  bool goneAfterRequest = false;
  QTimer person;
  person.setInterval(10);
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (!prompt) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QInputDialog*>(w)) prompt = qobject_cast<QInputDialog*>(w);
      if (!prompt) return;
      prompt->setTextValue("Zed");  // typed, then thought better of
      RequestClose(prompt);
      goneAfterRequest = !prompt->isVisible();
      person.stop();
      if (prompt->isVisible()) prompt->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
  });
  person.start();
  const std::optional<std::string> answer = qt_->InputBox("Replace West Robot with name of your choice?",
                                                          "Enter name of West Bot", "West Bot", kMaxNameLength);
  person.stop();
  EXPECT_TRUE(goneAfterRequest);
  EXPECT_EQ(answer, std::nullopt);
}

// Only the window system's request is refused: a close the program makes goes through.
TEST_F(WindowTest, TheProgramsOwnCloseOfTheDialogGoesThrough) {
  StartUp(true);
  MFormDeluxe.Visible = true;
  dialog_->Sync();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_TRUE(dialog_->close());
  EXPECT_FALSE(dialog_->isVisible());
}

}  // namespace
}  // namespace larkspur::testing
