// The board fitted to the window: the time to re-lay and paint the whole board after a resize,
// at three window sizes, and the resident memory after many resizes between them (the picture
// cache keeps only the last few scales).
//   resize_bench [rounds=100]
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/table_fit.h"
#include "bench/offscreen_game.h"
#include "table/hand_layout.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  bench::OffscreenGame g(1000);
  MainWindow& w = *g.window;
  w.Sync();
  // A hand on the table: every card face up where the game deals it.
  for (int i = 1; i <= kDeckSize; ++i) {
    game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
    FrmMain.Cds[i].Visible = true;
  }
  DisplayPlayerHand();
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  ChooseFitTable(true);
  w.Sync();

  const QSize sizes[] = {{784, 635}, {1920, 1080}, {3840, 2160}};
  double relayMs = 0;
  auto relayAndPaint = [&](QSize size) {
    w.resize(size);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w.Relayout();
    relayMs = t.nsecsElapsed() / 1e6;
    (void)w.grab();  // the whole window painted, as a frame would be
  };
  for (QSize size : sizes) {
    relayAndPaint(size);  // the first time at a scale draws its pictures
    constexpr int kRepeats = 20;
    QElapsedTimer t;
    double firstMs = 0, totalMs = 0, totalRelayMs = 0;
    for (int r = 0; r < kRepeats; ++r) {
      // from another size and back, so each time is a real re-lay
      relayAndPaint(size == sizes[0] ? sizes[1] : sizes[0]);
      t.start();
      relayAndPaint(size);
      const double ms = t.nsecsElapsed() / 1e6;
      if (r == 0) firstMs = ms;
      totalMs += ms;
      totalRelayMs += relayMs;
    }
    std::printf(
        "resize to %dx%d: re-lay and paint %.1f ms on average (re-lay alone %.1f ms; %.1f ms the first time "
        "back), scale %.3f\n",
        size.width(), size.height(), totalMs / kRepeats, totalRelayMs / kRepeats, firstMs, BoardScale());
  }
  {
    // The paint alone, with no resize: what the window costs to draw at that size anyway.
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < 10; ++r) (void)w.grab();
    std::printf("paint alone at %dx%d: %.1f ms\n", w.width(), w.height(), t.nsecsElapsed() / 1e6 / 10);
  }
  const long beforeKb = ResidentKb();
  for (int r = 0; r < rounds; ++r) relayAndPaint(QSize(784 + (r * 37) % 3057, 635 + (r * 23) % 1526));
  for (QSize size : sizes) relayAndPaint(size);
  std::printf("resident memory: %ld kB before, %ld kB after %d resizes between those sizes\n", beforeKb,
              ResidentKb(), rounds);
  return 0;
}
