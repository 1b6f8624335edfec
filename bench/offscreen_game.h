#pragma once
// The real program's views, platform and start-up, offscreen, on data files of its own, for
// the benchmarks that play through the window: the "human" clicks the widgets.

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/app_folders.h"
#include "app/events.h"
#include "app/session.h"
#include "app/startup.h"
#include "base/game_state.h"
#include "core/trick_rules.h"
#include "forms/forms.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"

namespace larkspur::bench {

class OffscreenGame {
 public:
  // timeScale: how much faster than real time the game's clock runs.
  explicit OffscreenGame(int timeScale) : qt(/*muted=*/true) {
    const std::filesystem::path folder = dir_.path().toStdString();
    // The shipped fresh-install files, but no welcome panel: the game goes straight to the table.
    for (const char* name : kDataFileNames)
      std::filesystem::copy_file(std::filesystem::path(LARKSPUR_FRESH_DATA_DIR) / name, folder / name);
    Write(folder / "Welcome.dat", "#TRUE#\r\n");
    InstallFontSubstitutions();
    qt.SetFolders(folder.string(), folder.string());
    qt.SetTimeScale(timeScale);
    SetPlatform(&qt);
    qt.SetEventHandler(DispatchEvent);
    ResetForms();
    window = std::make_unique<MainWindow>();
    dialog = std::make_unique<MessageDialogView>(window.get());
    qt.SetModalView(ModalForm::MessageDialog, dialog.get());
    Form_Load();
    FrmMain.Visible = true;
  }
  ~OffscreenGame() {
    dialog.reset();
    window.reset();
    SetPlatform(nullptr);
  }
  OffscreenGame(const OffscreenGame&) = delete;
  OffscreenGame& operator=(const OffscreenGame&) = delete;

  // What a person does at the human's turn: a bid while the bid panel is up, else the first
  // legal card while it is the human's card to play. Returns whether it clicked.
  bool PlayHumanTurn(int bid) {
    if (FrmMain.FramBids.Visible) {
      QTest::mouseClick(window->findChild<QWidget*>(QString("LblBids(%1)").arg(bid)), Qt::LeftButton);
      return true;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return false;
    for (int16_t i = 1; i <= kDeckSize; ++i) {
      if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
      QTest::mouseClick(window->findChild<QWidget*>(QString("Cds(%1)").arg(i)), Qt::LeftButton, {}, QPoint(8, 40));
      return true;
    }
    return false;
  }

  QtPlatform qt;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MessageDialogView> dialog;

 private:
  static void Write(const std::filesystem::path& p, const char* bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  QTemporaryDir dir_;
};

}  // namespace larkspur::bench
