// CPU the real Qt platform uses while the game waits for the human's card: the real views and
// the game's own loop, offscreen; the bid is clicked, then nothing is touched for a while and
// the process's CPU time over that while is reported.
//   wait_cpu [seconds=10]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/driver.h"
#include "core/game_state.h"
#include "ui/forms.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "ui/startup.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Write(const std::filesystem::path& p, const char* bytes) { std::ofstream(p, std::ios::binary) << bytes; }

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  Write(folder / "SaveGame.dat", "0,0,#FALSE#\r\n");
  Write(folder / "Names2.dat", "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
  Write(folder / "Points.dat", "0,0\r\n");
  Write(folder / "Welcome.dat", "#TRUE#\r\n");

  InstallFontSubstitutions();
  QtPlatform qt(/*muted=*/true);
  qt.SetFolders(folder.string(), folder.string());
  qt.SetTimeScale(10);  // the deal and the bidding go by quickly; the wait measured has no deadline
  SetPlatform(&qt);
  ResetForms();
  MainWindow window;
  MessageDialogView dialog(&window);
  qt.SetModalView(ModalForm::MessageDialog, &dialog);
  Form_Load();
  FrmMain.Visible = true;
  // "Really Exit?" at the end: "Yes Exit".
  qt.modal_shown_hook = [&](ModalForm, QWidget*) { QTest::mouseClick(dialog.Caption(0), Qt::LeftButton); };

  double cpuStart = 0;
  QElapsedTimer wall;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (FrmMain.FramBids.Visible) {
      QTest::mouseClick(window.findChild<QWidget*>("LblBids(3)"), Qt::LeftButton);
    } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) {
      watch.stop();  // from here on nothing wakes the program but the end of the measurement
      cpuStart = CpuSeconds();
      wall.start();
      QTimer::singleShot(seconds * 1000, [&] {
        const double cpu = CpuSeconds() - cpuStart;
        const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
        std::printf("waiting for the human's card: %.3f s CPU in %.1f s, %.2f%% of one core\n", cpu, elapsed,
                    100.0 * cpu / elapsed);
        qt.Post(MenuEvent(MenuCommand::Exit));
      });
    }
  });
  watch.start();

  qt.Post(MenuEvent(MenuCommand::New));
  RunDriver();
  SetPlatform(nullptr);
  return 0;
}
