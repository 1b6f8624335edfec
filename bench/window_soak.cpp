// The real window over many hands: the Qt views, the Qt platform and the game's own loop,
// offscreen, with the human's bids and cards clicked through the window and the platform's
// clock running fast. Prints resident memory after the first hands and at the end, so a leak
// in the views (widgets, pixmaps, deferred deletions) shows as growth.
//   window_soak [hands=200]
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/driver.h"
#include "core/game_state.h"
#include "core/trick_rules.h"
#include "ui/forms.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "ui/startup.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void Write(const std::filesystem::path& p, const char* bytes) { std::ofstream(p, std::ios::binary) << bytes; }

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int hands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  Write(folder / "SaveGame.dat", "0,0,#FALSE#\r\n");
  Write(folder / "Names2.dat", "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
  Write(folder / "Points.dat", "0,0\r\n");
  Write(folder / "Welcome.dat", "#TRUE#\r\n");

  InstallFontSubstitutions();
  QtPlatform qt(/*muted=*/true);
  qt.SetFolders(folder.string(), folder.string());
  qt.SetTimeScale(2000);
  SetPlatform(&qt);
  ResetForms();
  MainWindow window;
  MessageDialogView dialog(&window);
  qt.SetModalView(ModalForm::MessageDialog, &dialog);
  Form_Load();
  FrmMain.Visible = true;

  int handsDone = 0;
  long earlyKb = 0;
  qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ++handsDone;
    if (handsDone == 20) earlyKb = ResidentKb();
    // "Next Hand" / "New Game" until the count, then "Save and Exit" / "Exit".
    QTest::mouseClick(dialog.Caption(handsDone < hands ? 0 : 1), Qt::LeftButton);
  };
  QTimer human;
  human.setInterval(1);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (FrmMain.FramBids.Visible) {
      QTest::mouseClick(window.findChild<QWidget*>("LblBids(3)"), Qt::LeftButton);
    } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) {
      for (int16_t i = 1; i <= kDeckSize; ++i) {
        if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
        QWidget* card = window.findChild<QWidget*>(QString("Cds(%1)").arg(i));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, 40));
        break;
      }
    }
  });
  human.start();

  qt.Post(MenuEvent(MenuCommand::New));
  RunDriver();
  const long endKb = ResidentKb();
  std::printf("window soak: %d hands, resident memory after 20 hands %ld kB, at the end %ld kB\n", handsDone,
              earlyKb, endKb);
  SetPlatform(nullptr);
  // Flat: within 10% (and 4 MB) of what 20 hands had settled at.
  return (hands < 20 || endKb <= earlyKb + earlyKb / 10 + 4096) ? 0 : 1;
}
