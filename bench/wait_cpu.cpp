// CPU the real Qt platform uses while the game waits for the human's card: the real views and
// the game's own loop, offscreen; the bid is clicked, then nothing is touched for a while and
// the process's CPU time over that while is reported.
//   wait_cpu [seconds=10]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

#include "app/menu_commands.h"
#include "bench/offscreen_game.h"
#include "core/driver.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  // The deal and the bidding go by quickly; the wait measured has no deadline.
  bench::OffscreenGame g(10);
  // "Really Exit?" at the end: "Yes Exit".
  g.qt.modal_shown_hook = [&](ModalForm, QWidget*) { QTest::mouseClick(g.dialog->Caption(0), Qt::LeftButton); };

  double cpuStart = 0;
  QElapsedTimer wall;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (FrmMain.FramBids.Visible) {
      g.PlayHumanTurn(3);
    } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) {
      watch.stop();  // from here on nothing wakes the program but the end of the measurement
      cpuStart = CpuSeconds();
      wall.start();
      QTimer::singleShot(seconds * 1000, [&] {
        const double cpu = CpuSeconds() - cpuStart;
        const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
        std::printf("waiting for the human's card: %.3f s CPU in %.1f s, %.2f%% of one core\n", cpu, elapsed,
                    100.0 * cpu / elapsed);
        g.qt.Post(MenuEvent("MnuExit"));
      });
    }
  });
  watch.start();

  g.qt.Post(MenuEvent("MnuNew"));
  RunDriver();
  return 0;
}
