// The program as main runs it: its hold on the data folder, through the real window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "forms/forms.h"
#include "storage/folder_lock.h"
#include "tests/qt/test_session.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/program.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    Put("SaveGame.dat", "40,30,#TRUE#\r\n");
    Put("Names2.dat", "\"Ann\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
    Put("Points.dat", "3,5\r\n");
    Put("Welcome.dat", "#TRUE#\r\n");
    testing::ResetTestSession();
    qt_ = std::make_unique<QtPlatform>(/*muted=*/true);
    qt_->SetSeed(1);  // the same deal on every run
    qt_->SetFolders(folder_, folder_);
    qt_->message_box_hook = [this](const std::string& text, MsgIcon) { boxes_.push_back(text); };
  }

  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(fs::path(folder_) / name, std::ios::binary) << bytes;
  }
  std::string Contents(const std::string& name) {
    std::ifstream in(fs::path(folder_) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  FolderLock::State OtherCopy() const {
    FolderLock other;
    return other.Take(folder_);
  }
  static MainWindow* TheMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = dynamic_cast<MainWindow*>(w)) return m;
    return nullptr;
  }

  QTemporaryDir dir_;
  std::string folder_;
  std::unique_ptr<QtPlatform> qt_;
  std::vector<std::string> boxes_;
};

TEST_F(ProgramTest, ASecondCopySaysTheGameIsRunningAndEndsWithoutAWindow) {
  FolderLock first;
  ASSERT_EQ(first.Take(folder_), FolderLock::State::Held);
  bool windowSeen = false;
  qt_->message_box_hook = [&](const std::string& text, MsgIcon) {
    boxes_.push_back(text);
    windowSeen = TheMainWindow() != nullptr;
  };
  // Should the copy go ahead after all, it is closed rather than left waiting for a player.
  QObject timers;
  QTimer::singleShot(0, &timers, [] {
    if (MainWindow* w = TheMainWindow()) w->close();
  });
  qt_->modal_shown_hook = [](ModalForm, QWidget* view) {
    QTest::mouseClick(static_cast<MessageDialogView*>(view)->Caption(0), Qt::LeftButton);
  };

  EXPECT_EQ(RunProgram(*qt_), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Larkspur is already running with the data files in " + folder_ +
                           ". Only one copy can use them at a time, so this one will close now.");
  EXPECT_FALSE(windowSeen);
  EXPECT_EQ(TheMainWindow(), nullptr);
  EXPECT_EQ(Contents("SaveGame.dat"), "40,30,#TRUE#\r\n");
  EXPECT_EQ(Contents("Points.dat"), "3,5\r\n");
}

// The program holds the folder from start to end; the leftovers of a killed write are gone
// by the time the window is up. It is ended by closing its window.
TEST_F(ProgramTest, TheProgramHoldsItsFolderUntilItEnds) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string temp = ".Points.dat." + std::to_string(gone) + ".0.tmp";
  Put(temp, "x");

  std::vector<FolderLock::State> whileRunning;
  bool tempLeft = true;
  QObject timers;  // no timer of this test outlives it
  std::function<void()> closeWindow = [&] {
    MainWindow* w = TheMainWindow();
    if (!w || !w->isVisible()) {
      QTimer::singleShot(10, &timers, closeWindow);
      return;
    }
    whileRunning.push_back(OtherCopy());
    tempLeft = fs::exists(fs::path(folder_) / temp);
    w->close();  // refused and queued: the game asks first
  };
  QTimer::singleShot(0, &timers, closeWindow);
  qt_->modal_shown_hook = [&](ModalForm, QWidget* view) {
    whileRunning.push_back(OtherCopy());
    EXPECT_EQ(MFormDeluxe.Label3.Caption, "   Really Exit?");
    QTest::mouseClick(static_cast<MessageDialogView*>(view)->Caption(0), Qt::LeftButton);  // "Yes Exit"
  };

  EXPECT_EQ(RunProgram(*qt_), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(whileRunning,
            (std::vector<FolderLock::State>{FolderLock::State::HeldElsewhere, FolderLock::State::HeldElsewhere}));
  EXPECT_FALSE(tempLeft);
  EXPECT_EQ(OtherCopy(), FolderLock::State::Held);
}

}  // namespace
}  // namespace larkspur
