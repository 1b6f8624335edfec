// Whole hands per second: the real game flow on the headless platform (every caption, place
// and wait of the real code, the clock virtual), no transcript.
#include <benchmark/benchmark.h>

#include "tools/selfplay_run.h"

namespace {

void BM_SelfPlayHands(benchmark::State& state) {
  using namespace larkspur::selfplay;
  Options o;
  o.hands = state.range(0);
  o.human = state.range(1) ? Human::Random : Human::Robot;
  o.transcript = false;
  int64_t hands = 0;
  for (auto _ : state) {
    const Result r = RunSelfPlay(o, [](std::string_view) {});
    hands += r.hands;
    ++o.seed;
  }
  state.SetItemsProcessed(hands);
  state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayHands)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
