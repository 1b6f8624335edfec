// The real window over many hands: the Qt views, the Qt platform and the game's own loop,
// offscreen, with the human's bids and cards clicked through the window and the platform's
// clock running fast. Prints resident memory after the first hands and at the end, so a leak
// in the views (widgets, pixmaps, deferred deletions) shows as growth.
//   window_soak [hands=200] [classic|expert] [clock speed=2000]
// The peak resident memory over the run is printed too (with Expert, libdds's share in it).
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/menu_commands.h"
#include "app/robot_level.h"
#include "bench/offscreen_game.h"
#include "core/driver.h"
#include "core/expert_robots.h"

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
  // A third argument sets the clock's speed: 1 plays at the game's own pace, its pauses real.
  bench::OffscreenGame g(argc > 3 ? std::max(1, std::atoi(argv[3])) : 2000);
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
  if (expertThinksAhead) {
    // The window's waits for the expert's cards (West, North and East), on the game's clock.
    const std::array<int, 101>& w = thinkingTally.waited;
    int n = 0;
    for (int c : w) n += c;
    auto at = [&](double q) {
      int seen = 0;
      for (size_t i = 0; i < w.size(); ++i)
        if ((seen += w[i]) > q * (n - 1)) return static_cast<int>(i) * 10;
      return 1000;
    };
    int longest = 0;
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i]) longest = static_cast<int>(i) * 10;
    std::printf(
        "expert cards: %d worked out ahead, %d at their turn; the window waited median %d ms, p99 %d ms, "
        "longest %d ms (by 10 ms, 1000: a second or more)\n",
        thinkingTally.ahead, thinkingTally.atTurn, at(0.5), at(0.99), longest);
  }
  // Flat: within 10% (and 4 MB) of what 20 hands had settled at.
  return (hands < 20 || endKb <= earlyKb + earlyKb / 10 + 4096) ? 0 : 1;
}
