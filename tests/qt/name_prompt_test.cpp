// The name commands through the real input prompt: what it takes, what its Cancel and its
// close button do, and the labels when the names cannot be saved.
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "storage/names.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class NamePromptTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    qt_->input_hook = nullptr;  // the real QInputDialog
    StartUp(/*dontShowWelcome=*/true);
  }

  // Presses `key` and, once the prompt is up, hands it to `act`, which must close it.
  void Answer(const QKeySequence& key, const std::function<void(QInputDialog*)>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!dlg || seen) return;
      seen = true;
      poll.stop();
      act(dlg);
      if (dlg->isVisible()) {
        ADD_FAILURE() << "the prompt is still up";
        dlg->reject();
      }
    });
    poll.start();
    // The offscreen platform hands the focus back to no one when a prompt closes; a window
    // manager would give it to the main window.
    window_->activateWindow();
    PressKey(key);
    Pump();
    EXPECT_TRUE(seen) << "no prompt came up";
  }

  static QLineEdit* Entry(QInputDialog* dlg) { return dlg->findChild<QLineEdit*>(); }
  static QPushButton* Button(QInputDialog* dlg, QDialogButtonBox::StandardButton which) {
    return dlg->findChild<QDialogButtonBox*>()->button(which);
  }
  static void Ok(QInputDialog* dlg) { QTest::mouseClick(Button(dlg, QDialogButtonBox::Ok), Qt::LeftButton); }

  std::string LabelText(int seat) {
    return Find<QLabel>("LblName(" + std::to_string(seat) + ")")->text().toStdString();
  }
  std::string NamesFile() {
    std::ifstream in(std::filesystem::path(folder_) / "Names2.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The next start of the game, on the same window.
  void Restart() {
    game = GameState{};
    Form_Load();
    window_->Sync();
  }
};

TEST_F(NamePromptTest, APastedNameStopsAtTheLimitAndComesBackAtTheNextStart) {
  QApplication::clipboard()->setText(QString(40000, QChar(0x6F22)));
  Answer(QKeySequence("Ctrl+A"), [](QInputDialog* dlg) {
    QLineEdit* entry = Entry(dlg);
    entry->selectAll();
    QTest::keySequence(entry, QKeySequence::Paste);
    EXPECT_EQ(entry->text().size(), static_cast<qsizetype>(kMaxNameLength));
    Ok(dlg);
  });
  const std::string name = QString(static_cast<qsizetype>(kMaxNameLength), QChar(0x6F22)).toStdString();
  EXPECT_EQ(game.PlayerName, name);
  EXPECT_EQ(LabelText(0), name);

  Restart();
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(game.PlayerName, name);
  EXPECT_EQ(LabelText(0), name);
  EXPECT_EQ(LabelText(1), "West Bot- Welcome " + name);
}

TEST_F(NamePromptTest, AQuoteBeforeACommaLeavesEveryNameInItsSeat) {
  Answer(QKeySequence("Ctrl+A"), [](QInputDialog* dlg) {
    Entry(dlg)->clear();
    QTest::keyClicks(Entry(dlg), "Al\", \"Bo");
    Ok(dlg);
  });
  const std::string name =
      "Al\xE2\x80\x9D, \xE2\x80\x9C"
      "Bo";
  EXPECT_EQ(NamesFile(), "\"" + name + "\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");

  Restart();
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(LabelText(0), name);
  EXPECT_EQ(game.Names[1], "West Bot");
  EXPECT_EQ(game.Names[2], "North Bot");
  EXPECT_EQ(game.Names[3], "East Bot");
}

// However the prompt is dismissed without OK, the name, its file and its label stay.
TEST_F(NamePromptTest, CancelOrClosingThePromptKeepsTheName) {
  WriteData("Names2.dat", "\"Ann\",\"Bob\",\"Cy\",\"Di\"\r\n");
  Restart();
  const std::string file = NamesFile();
  const std::pair<const char*, std::function<void(QInputDialog*)>> ways[] = {
      {"Cancel button",
       [](QInputDialog* dlg) { QTest::mouseClick(Button(dlg, QDialogButtonBox::Cancel), Qt::LeftButton); }},
      {"Escape key", [](QInputDialog* dlg) { QTest::keyClick(Entry(dlg), Qt::Key_Escape); }},
      {"a close the program sends",
       [](QInputDialog* dlg) {
         QCloseEvent close;
         QApplication::sendEvent(dlg, &close);
       }},
      {"the window system's close (the title bar's close box, WM_DELETE_WINDOW)",
       [](QInputDialog* dlg) {
         QCloseEvent close;
         QApplication::sendEvent(dlg->windowHandle(), &close);
       }},
  };
  for (const auto& [way, dismiss] : ways) {
    SCOPED_TRACE(way);
    // clang 14 cannot capture a structured binding in a lambda; a plain reference it can
    const auto& dismissWith = dismiss;
    Answer(QKeySequence("Ctrl+C"), [&](QInputDialog* dlg) {
      Entry(dlg)->setText("Zed");  // typed, then thought better of
      dismissWith(dlg);
    });
    EXPECT_EQ(game.Names[2], "Cy");
    EXPECT_EQ(NamesFile(), file);
    EXPECT_EQ(LabelText(2), "Cy - Hello and Welcome Ann");
  }
}

TEST_F(NamePromptTest, ANameThatCannotBeSavedIsShownAndTheFailureSaid) {
  const std::string file = NamesFile();
  qt_->SetFolders(folder_, folder_ + "/gone");
  Answer(QKeySequence("Ctrl+B"), [](QInputDialog* dlg) {
    Entry(dlg)->setText("Lefty");
    Ok(dlg);
  });
  EXPECT_EQ(LabelText(1), "Lefty- Welcome Player");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Unexpected error in procedure: MnuNameBot1_Click"), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find("/gone/Names2.dat could not be saved"), std::string::npos) << boxes_[0];
  EXPECT_EQ(NamesFile(), file);
}

}  // namespace
}  // namespace larkspur::testing
