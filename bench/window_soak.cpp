// The real window over many hands: the Qt views, the Qt platform and the game's own loop,
// offscreen, with the human's bids and cards clicked through the window and the platform's
// clock running fast. Prints resident memory after the first hands and at the end, so a leak
// in the views (widgets, pixmaps, deferred deletions) shows as growth.
//   window_soak [hands=200] [classic|expert]
// The peak resident memory over the run is printed too (with Expert, libdds's share in it).
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/menu_commands.h"
#include "app/robot_level.h"
#include "bench/offscreen_game.h"
#include "core/driver.h"

namespace {

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}
long ResidentKb() { return StatusKb("VmRSS:"); }

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int hands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  bench::OffscreenGame g(2000);
  if (argc > 2 && std::string(argv[2]) == "expert") {
    ChooseRobotLevel(RobotLevel::Expert);
    expertThinksAhead = true;  // as the program does
  }

  int handsDone = 0;
  long earlyKb = 0;
  g.qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ++handsDone;
    if (handsDone == 20) earlyKb = ResidentKb();
    // "Next Hand" / "New Game" until the count, then "Save and Exit" / "Exit".
    QTest::mouseClick(g.dialog->Caption(handsDone < hands ? 0 : 1), Qt::LeftButton);
  };
  QTimer human;
  human.setInterval(1);
  QObject::connect(&human, &QTimer::timeout, [&] { g.PlayHumanTurn(3); });
  human.start();

  g.qt.Post(MenuEvent("MnuNew"));
  RunDriver();
  const long endKb = ResidentKb();
  std::printf("window soak: %d hands, resident memory after 20 hands %ld kB, at the end %ld kB, peak %ld kB\n",
              handsDone, earlyKb, endKb, StatusKb("VmHWM:"));
  // Flat: within 10% (and 4 MB) of what 20 hands had settled at.
  return (hands < 20 || endKb <= earlyKb + earlyKb / 10 + 4096) ? 0 : 1;
}
