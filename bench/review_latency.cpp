// How quickly the hand review's window answers its keys while the double-dummy analysis runs
// beside it, and with none running: the real views and the game's own loop, offscreen. Each
// hand is opened in the review (its analysis starts); a Right (Home after the last card) is
// posted to the window through Qt every 20 ms, and each key is timed from its posting to the
// window synced with the step it asked for; a 10 ms timer, started again each time it fires,
// says how late the loop gets to it. Once the analysis ends (or after the cap) it is stopped
// and the same is measured for `baseline` seconds with nothing running.
//   review_latency [hands=10] [cap seconds=10] [baseline seconds=2] [seed=1]
// LARKSPUR_DDS_LIBRARY=/nonexistent runs the analysis on our own search alone (much slower).

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/hand_review.h"
#include "app/menu_commands.h"
#include "bench/offscreen_game.h"
#include "bench/random_hand.h"
#include "core/hand_log.h"
#include "core/hand_review.h"
#include "expert/dd_solver.h"
#include "forms/hand_review_form.h"
#include "ui/qt/hand_review_view.h"
#include "ui/qt/view_sync.h"

using namespace larkspur;
using Clock = std::chrono::steady_clock;

namespace {

// A random deal played out by random legal cards: a real analysis, unlike a hand of one suit
// a seat.
// A played hand the review opens: scored, with bids.
LoggedHand RandomHand(std::mt19937_64& rng, int dealer) {
  LoggedHand h = bench::RandomPlayedHand(rng, dealer);
  h.bids = {3, 3, 3, 4};
  h.scored = true;
  return h;
}

// Review keys the game has taken so far: every key up to this count is in the model.
int keysTaken = 0;

void CountingDispatch(const GameEvent& e) {
  DispatchEvent(e);
  if (e.kind == EventKind::HandReviewKey) ++keysTaken;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Samples {
  std::vector<double> keys, timer;
  int cards = 0;
  double seconds = 0;
};

void Report(const char* what, const std::vector<double>& v) {
  if (v.empty()) {
    std::printf("  %-14s no samples\n", what);
    return;
  }
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  const auto at = [&](double q) {
    return s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))];
  };
  std::printf("  %-14s %5zu samples: median %6.2f ms, p99 %6.2f ms, max %7.2f ms\n", what, s.size(), at(0.5),
              at(0.99), s.back());
}

int CardsDone() {
  const std::string& line = frmHandReview.ProgressLine;
  if (line.empty()) return 52;
  // "Analysing: 17 of 52 cards", "Analysis stopped at 17 of 52 cards: ..."
  const size_t of = line.find(" of 52");
  const size_t at = of == std::string::npos || of == 0 ? std::string::npos : line.rfind(' ', of - 1);
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int hands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const double cap = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 10.0;
  const double baseline = argc > 3 ? std::max(0.5, std::atof(argv[3])) : 2.0;
  std::mt19937_64 rng(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
  std::printf(
      "solver for long positions: %s\n",
      expert::OutsideSolverAvailable() ? "libdds" : ("our own (" + expert::OutsideSolverProblem() + ")").c_str());

  bench::OffscreenGame g(1);
  auto* view = new HandReviewView(g.window.get());  // the window's, as in the program
  g.qt.SetEventHandler(CountingDispatch);

  // Registered after the view's: runs once the view has been synced with the model.
  std::vector<Clock::time_point> posted;
  int shown = 0;
  std::vector<double>* keySamples = nullptr;
  ViewSyncRegistration afterViews([&] {
    const Clock::time_point now = Clock::now();
    for (; shown < keysTaken && shown < static_cast<int>(posted.size()); ++shown)
      if (keySamples) keySamples->push_back(Ms(now - posted[static_cast<size_t>(shown)]));
  });

  QTimer keys;
  keys.setTimerType(Qt::PreciseTimer);
  keys.setInterval(20);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    const Qt::Key key = frmHandReview.Step >= 52 ? Qt::Key_Home : Qt::Key_Right;
    posted.push_back(Clock::now());
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  });
  QTimer late;
  late.setTimerType(Qt::PreciseTimer);
  late.setSingleShot(true);
  Clock::time_point lateDue;
  std::vector<double>* timerSamples = nullptr;
  QObject::connect(&late, &QTimer::timeout, [&] {
    if (timerSamples) timerSamples->push_back(std::max(0.0, Ms(Clock::now() - lateDue)));
    lateDue = Clock::now() + std::chrono::milliseconds(10);
    late.start(10);
  });

  // Runs the game's loop while keys and the timer go, until `done` or `seconds` are up.
  const auto measure = [&](Samples& into, double seconds, const auto& done) {
    keySamples = &into.keys;
    timerSamples = &into.timer;
    posted.clear();
    keysTaken = shown = 0;
    const Clock::time_point start = Clock::now();
    lateDue = start + std::chrono::milliseconds(10);
    late.start(10);
    keys.start();
    while (!done() && Ms(Clock::now() - start) < seconds * 1000) g.qt.ProcessEvents(g.qt.Clock() + 50);
    keys.stop();
    late.stop();
    // the keys still in flight are let in, then no longer counted
    const Clock::time_point drain = Clock::now();
    while (shown < static_cast<int>(posted.size()) && Ms(Clock::now() - drain) < 2000)
      g.qt.ProcessEvents(g.qt.Clock() + 20);
    keySamples = nullptr;
    timerSamples = nullptr;
    into.seconds += Ms(Clock::now() - start) / 1000;
  };

  Samples busy, idle;
  for (int i = 0; i < hands; ++i) {
    handLog.hands = {RandomHand(rng, i % 4)};
    ResetHandReview();
    g.qt.Post(MenuEvent("MnuHandReview"));
    while (!view->isVisible()) g.qt.ProcessEvents(g.qt.Clock() + 20);
    const int before = busy.cards;
    measure(busy, cap, [] { return frmHandReview.ProgressLine.find("Analysing") != 0; });
    const int cards = CardsDone();
    busy.cards += cards;
    StopHandReviewAnalysis();
    measure(idle, baseline, [] { return false; });
    std::printf("hand %2d: %2d of 52 cards analysed while %zu keys measured\n", i + 1, busy.cards - before,
                busy.keys.size());
    std::fflush(stdout);
    HandReview_Close();
    g.qt.ProcessEvents(g.qt.Clock());
  }

  std::printf("while the analysis ran (%.1f s, %d cards analysed):\n", busy.seconds, busy.cards);
  Report("key to shown", busy.keys);
  Report("10 ms timer", busy.timer);
  std::printf("nothing running (%.1f s):\n", idle.seconds);
  Report("key to shown", idle.keys);
  Report("10 ms timer", idle.timer);
  StopHandReviewAnalysis();
  return 0;
}
