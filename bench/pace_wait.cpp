// How long the game waits for the Expert robots' thinking beyond its own pauses, at a pace:
// the real window offscreen on the real clock, all three robots Expert and thinking ahead as
// the program does, the "human" answering at once (so no thinking hides in the player's time).
//   pace_wait [hands=4] [normal|fast]   (the same deals every run)
// A robot's card should come its pauses after the step before it (the card before, the sweep,
// or the pause after the last bid); what it comes later is the wait, printed by trick.
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/pace.h"
#include "app/robot_level.h"
#include "base/observer.h"
#include "base/timings.h"
#include "bench/offscreen_game.h"
#include "core/driver.h"

namespace {

using namespace larkspur;

struct Clocked : GameObserver {
  void BidMade(int16_t) override {
    ++bids;
    Mark();
  }
  void TrickDone() override { Mark(); }
  void CardPlayed(int16_t, int16_t seat) override {
    const int64_t now = platform().Clock();
    if (seat != kPlayer) {
      // The card's flash and sound; the first lead also comes after the last bid's pause.
      int64_t pauses = 2 * timing::Paced(timing::kFlash);
      if (game.TrickCount == 1 && game.PlayOrder[1] == seat && bids % 4 == 0 && fromBid)
        pauses += timing::Paced(timing::kAfterBid);
      waits[game.TrickCount].push_back(std::max<int64_t>(0, now - last - pauses));
    }
    fromBid = false;
    last = now;
  }
  void Mark() {
    last = platform().Clock();
    fromBid = bids % 4 == 0 && bids > 0;
  }
  int64_t last = 0;
  int bids = 0;
  bool fromBid = false;
  std::map<int, std::vector<int64_t>> waits;  // by trick, ms
};

int64_t At(std::vector<int64_t> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int hands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  const std::string pace = argc > 2 ? argv[2] : "normal";
  bench::OffscreenGame g(1);
  g.qt.SetSeed(1);  // the same deals every run
  ChooseRobotLevel(RobotLevel::Expert);
  expertThinksAhead = true;
  ChoosePace(PaceFromSetting(pace));
  Clocked clocked;
  observer = &clocked;

  int handsDone = 0;
  g.qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ++handsDone;
    QTest::mouseClick(g.dialog->Caption(handsDone < hands ? 0 : 1), Qt::LeftButton);
  };
  QTimer human;
  human.setInterval(1);
  QObject::connect(&human, &QTimer::timeout, [&] { g.PlayHumanTurn(3); });
  human.start();
  g.qt.Post(MenuEvent("MnuNew"));
  RunDriver();
  observer = nullptr;

  std::printf("pace %s, %d hands, Expert robots: the wait for their thinking beyond the pauses, ms\n", pace.c_str(),
              handsDone);
  std::printf("| trick | cards | median | p90 | worst | total |\n|---|---|---|---|---|---|\n");
  std::vector<int64_t> all;
  int64_t total = 0;
  for (const auto& [trick, w] : clocked.waits) {
    int64_t sum = 0;
    for (int64_t x : w) sum += x;
    total += sum;
    all.insert(all.end(), w.begin(), w.end());
    std::printf("| %d | %zu | %lld | %lld | %lld | %lld |\n", trick, w.size(), static_cast<long long>(At(w, 0.5)),
                static_cast<long long>(At(w, 0.9)), static_cast<long long>(At(w, 1.0)),
                static_cast<long long>(sum));
  }
  std::printf("| all | %zu | %lld | %lld | %lld | %lld (%lld a hand) |\n", all.size(),
              static_cast<long long>(At(all, 0.5)), static_cast<long long>(At(all, 0.9)),
              static_cast<long long>(At(all, 1.0)), static_cast<long long>(total),
              static_cast<long long>(handsDone ? total / handsDone : 0));
  return 0;
}
