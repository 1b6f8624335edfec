// A whole hand's double-dummy review (AnalyseHand, every card of a hand played out), timed on
// the one thread it runs on: random deals, trumps by dealer as the game fixes them, each played
// out by random legal cards from a fixed seed.
//   build/bench/review_bench [hands] [seed] [--background | --stop]
// LARKSPUR_DDS_LIBRARY= (empty) times it with our own search alone, as without libdds;
// --background times BackgroundAnalysis instead (the window's way: without libdds the long
// counts go in slices of work there, so that a stop is honoured within a card); --stop times
// BackgroundAnalysis::Stop asked 10 to 300 ms into each hand's analysis, the window closing.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/random_hand.h"
#include "core/hand_review.h"
#include "expert/dd_solver.h"

using namespace larkspur;

namespace {

LoggedHand RandomHand(std::mt19937_64& rng, int dealer) { return bench::RandomPlayedHand(rng, dealer); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool background = false, stop = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--background") background = true;
    else if (std::string(argv[i]) == "--stop") stop = true;
    else args.push_back(argv[i]);
  const int hands = args.size() > 0 ? std::max(1, std::atoi(args[0].c_str())) : 20;
  std::mt19937_64 rng(args.size() > 1 ? std::strtoull(args[1].c_str(), nullptr, 10) : 1);
  std::printf(
      "solver for long positions: %s\n",
      expert::OutsideSolverAvailable() ? "libdds" : ("our own (" + expert::OutsideSolverProblem() + ")").c_str());
  std::vector<double> ms;
  for (int i = 0; i < hands; ++i) {
    const LoggedHand h = RandomHand(rng, i % 4);
    if (stop) {
      BackgroundAnalysis b;
      b.Start(h);
      std::this_thread::sleep_for(std::chrono::milliseconds(10 + 290 * i / std::max(1, hands - 1)));
      const auto asked = std::chrono::steady_clock::now();
      b.Stop();
      const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
      ms.push_back(t);
      std::printf("hand %2d  stopped in %6.1f ms after %2d cards\n", i + 1, t, b.Snapshot().cardsDone);
      std::fflush(stdout);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    HandAnalysis a;
    if (background) {
      BackgroundAnalysis b;
      b.Start(h);
      while (b.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      a = b.Snapshot();
    } else {
      a = AnalyseHand(h);
    }
    const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!a.Complete()) {
      std::fprintf(stderr, "review_bench: hand %d not analysed\n", i + 1);
      return 1;
    }
    ms.push_back(t);
    std::printf("hand %2d  %8.1f ms  par %d\n", i + 1, t, a.parNorthSouth);
    std::fflush(stdout);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.size() % 2 ? sorted[sorted.size() / 2]
                                          : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
  std::printf("%d hands%s: median %.1f ms, worst %.1f ms, best %.1f ms\n", hands, stop ? ", Stop" : "", median,
              sorted.back(), sorted.front());
  return 0;
}
