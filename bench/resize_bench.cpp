// The board fitted to the window: the time to re-lay and paint the whole board after a resize,
// at three window sizes, and the resident memory after many resizes between them (the picture
// cache keeps only the last few scales).
// Then a drag: the window grown a few pixels a frame up to 4K, then shrunk again, each frame
// re-laid and painted into the window's own backing store, as while the mouse moves.
//   resize_bench [rounds=100] [drag frames=60]
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/table_fit.h"
#include "bench/offscreen_game.h"
#include "table/hand_layout.h"
#include "ui/qt/pictures.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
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
    QElapsedTimer t;
    t.start();
    w.resize(size);  // re-laid at once, painted from the pictures at hand
    QApplication::processEvents();
    relayMs = t.nsecsElapsed() / 1e6;
    SetPicturesInterim(false);  // as once the size has settled: every picture crisp at its scale
    w.Relayout();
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
        "resize to %dx%d: re-lay and paint %.1f ms on average (the resize with its re-lay and first paint %.1f ms; "
        "%.1f ms the first time back), scale %.3f\n",
        size.width(), size.height(), totalMs / kRepeats, totalRelayMs / kRepeats, firstMs, BoardScale());
  }
  {
    // The paint alone, with no resize: what the window costs to draw at that size anyway.
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < 10; ++r) (void)w.grab();
    std::printf("paint alone at %dx%d: %.1f ms\n", w.width(), w.height(), t.nsecsElapsed() / 1e6 / 10);
  }
  // A dragged resize at 60 frames a second: every frame a new size, so a new scale, growing to
  // 4K or shrinking from it (a window system's backing store is made anew when it grows, and
  // kept when it shrinks). A frame's figure is its work: from the resize to the window painted.
  auto* settle = w.findChild<QTimer*>("PictureSettle");
  if (!settle) return 1;
  const int frames = argc > 2 ? std::max(2, std::atoi(argv[2])) : 60;
  auto drag = [&](bool growing) {
    constexpr qint64 kFrameNs = 16'666'667;
    std::vector<double> ms;
    QElapsedTimer t, whole;
    whole.start();
    const size_t picturesBefore = CachedPictureCount();
    for (int f = 0; f < frames; ++f) {
      const int off = growing ? frames - 1 - f : f + 1;
      t.start();
      w.resize(QSize(3840 - 8 * off, 2160 - 5 * off));
      QApplication::processEvents();
      ms.push_back(t.nsecsElapsed() / 1e6);
      while (t.nsecsElapsed() < kFrameNs)
        QApplication::processEvents(
            QEventLoop::WaitForMoreEvents,
            static_cast<int>(std::max<qint64>(1, (kFrameNs - t.nsecsElapsed()) / 1'000'000)));
    }
    const double dragMs = whole.nsecsElapsed() / 1e6;
    const size_t picturesAfter = CachedPictureCount();
    // Once the size has rested the board is drawn afresh, crisp.
    QElapsedTimer settled;
    settled.start();
    const double cpuBefore = CpuMs();
    while (settle->isActive() || PicturesInterim()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double waitedMs = settled.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const double crispMs = CpuMs() - cpuBefore;  // the wait itself costs nothing
    std::sort(ms.begin(), ms.end());
    std::printf(
        "drag %s 3840x2160 at 60 Hz, %d frames of 8x5 px: median %.1f ms a frame, 90th %.1f ms, worst %.1f ms; "
        "%.0f frames a second; pictures cached %zu before, %zu after; settled %.0f ms after the last frame, "
        "then drawn crisp in %.1f ms of CPU\n",
        growing ? "up to" : "down from", frames, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(),
        frames * 1000.0 / dragMs, picturesBefore, picturesAfter, waitedMs, crispMs);
  };
  drag(true);
  drag(false);
  // The same drag with the table at its design size: what resizing a 4K window costs here at all.
  ChooseFitTable(false);
  w.Sync();
  std::printf("with Fit Table to Window off:\n");
  drag(true);
  ChooseFitTable(true);
  w.Sync();
  const long beforeKb = ResidentKb();
  for (int r = 0; r < rounds; ++r) relayAndPaint(QSize(784 + (r * 37) % 3057, 635 + (r * 23) % 1526));
  for (QSize size : sizes) relayAndPaint(size);
  std::printf("resident memory: %ld kB before, %ld kB after %d resizes between those sizes\n", beforeKb,
              ResidentKb(), rounds);
  return 0;
}
