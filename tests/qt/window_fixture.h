#pragma once
// The real views on a muted QtPlatform, with a data folder of their own and no human needed:
// system message boxes and input prompts are answered by hooks and recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/startup.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "forms/forms.h"
#include "tests/fresh_install.h"
#include "tests/qt/test_session.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"

#include "forms/help_forms.h"

namespace larkspur::testing {

inline constexpr uint64_t kWindowTestSeed = 5;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    CopyFreshInstall(folder_);

    ResetTestSession();
    qt_ = std::make_unique<QtPlatform>(/*muted=*/true);
    // The deal is the same on every run; a test that wants another deal seeds its own.
    qt_->SetSeed(kWindowTestSeed);
    qt_->SetFolders(folder_, folder_);
    qt_->message_box_hook = [this](const std::string& text, MsgIcon) { boxes_.push_back(text); };
    qt_->input_hook = [this](const std::string& prompt, const std::string&, const std::string& def) {
      prompts_.push_back(prompt);
      return def;
    };
    // Unless a test answers the dialog itself, the first button is clicked as a human would.
    qt_->modal_shown_hook = [this](ModalForm, QWidget*) {
      dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
      QTest::mouseClick(dialog_->Caption(0), Qt::LeftButton);
    };
    SetPlatform(qt_.get());
    qt_->SetEventHandler(DispatchEvent);
    window_ = std::make_unique<MainWindow>();
    dialog_ = std::make_unique<MessageDialogView>(window_.get());
    qt_->SetModalView(ModalForm::MessageDialog, dialog_.get());
  }

  void TearDown() override {
    dialog_.reset();
    window_.reset();
    SetPlatform(nullptr);
    qt_.reset();
  }

  void WriteData(const std::string& name, const std::string& contents) {
    std::ofstream(std::filesystem::path(folder_) / name, std::ios::binary) << contents;
  }

  // Start-up as the program does it, the window shown.
  void StartUp(bool dontShowWelcome = false) {
    WriteData("Welcome.dat", dontShowWelcome ? "#TRUE#\r\n" : "#FALSE#\r\n");
    Form_Load();
    FrmMain.Visible = true;
    window_->Sync();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Lets Qt run and dispatches what the window queued, without waiting.
  void Pump() { qt_->ProcessEvents(qt_->Clock()); }

  // A key pressed in the main window (once a dialog that was up has handed the keys back).
  void PressKey(const QKeySequence& key) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window_.get(); }));
    QTest::keySequence(window_.get(), key);
  }

  template <class W = QWidget>
  W* Find(const std::string& name) const {
    W* w = window_->findChild<W*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << "no widget " << name;
    return w;
  }

  QTemporaryDir dir_;
  std::string folder_;
  std::unique_ptr<QtPlatform> qt_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<MessageDialogView> dialog_;
  std::vector<std::string> boxes_, prompts_, dialogTitles_;
};

}  // namespace larkspur::testing
