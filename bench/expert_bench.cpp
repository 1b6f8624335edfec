// The expert robots' decision time, by trick number: median and worst over whole hands played
// by four expert seats, each decision on one core with the game's own limits.
// `expert_bench fit [deals]`: the bidding model's figures, a partnership's double-dummy tricks
// against the sum of its two rule-of-thumb estimates, fitted by least squares on random deals.
// `expert_bench solver [deals] [most]`: the double-dummy solver alone, nodes and time for an exact
// count from every number of tricks to go (up to `most`), the positions reached by random play.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/expert_bidding.h"
#include "core/expert_play.h"
#include "core/expert_solver.h"

using namespace larkspur::expert;

namespace {

int SolverBench(int deals, int most) {
  std::mt19937_64 rng(7);
  std::array<std::vector<double>, 14> ms;
  std::array<std::vector<uint64_t>, 14> nodes;
  for (int d = 0; d < deals; ++d) {
    std::vector<int> deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    Position start;
    for (size_t k = 0; k < 52; ++k) start.hands[k % 4] |= uint64_t{1} << deck[k];
    start.trumps = d % 5 == 4 ? -1 : 4 + d % 4;
    start.leader = d % 4;
    // Random play down to each trick count; each position solved by a fresh solver.
    Position p = start;
    for (int left = 13; left >= 1; --left) {
      Solver solver;
      const auto t0 = std::chrono::steady_clock::now();
      const int t = left > most ? 0 : solver.Tricks(p);
      ms[static_cast<size_t>(left)].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      nodes[static_cast<size_t>(left)].push_back(solver.Nodes());
      if (t < 0) return 1;
      for (int k = 0; k < 4; ++k) {
        uint64_t legal = LegalCards(p);
        int pick = std::uniform_int_distribution<int>(0, std::popcount(legal) - 1)(rng);
        while (pick-- > 0) legal &= legal - 1;
        int nsWon = 0;
        p = Play(p, std::countr_zero(legal), nsWon);
      }
    }
  }
  std::printf("%-6s %6s %12s %12s %10s %10s %10s\n", "tricks", "deals", "mean_nodes", "worst_nodes", "mean_ms",
              "median_ms", "worst_ms");
  for (int left = most; left >= 1; --left) {
    std::vector<double>& t = ms[static_cast<size_t>(left)];
    std::vector<uint64_t>& n = nodes[static_cast<size_t>(left)];
    double sum = 0;
    for (double x : t) sum += x;
    uint64_t nsum = 0;
    for (uint64_t x : n) nsum += x;
    std::sort(t.begin(), t.end());
    std::sort(n.begin(), n.end());
    std::printf("%-6d %6zu %12llu %12llu %10.3f %10.3f %10.3f\n", left, t.size(),
                static_cast<unsigned long long>(nsum / n.size()), static_cast<unsigned long long>(n.back()),
                sum / static_cast<double>(t.size()), t[t.size() / 2], t.back());
  }
  return 0;
}

int Fit(int deals) {
  std::vector<double> xs(static_cast<size_t>(2 * deals)), ys(xs.size());
  std::atomic<int> next{0};
  auto work = [&] {
    Solver solver;
    for (int d; (d = next++) < deals;) {
      std::mt19937_64 rng(static_cast<uint64_t>(d) * 7919 + 1);
      std::vector<int> deck;
      for (int c = 1; c <= 52; ++c) deck.push_back(c);
      std::shuffle(deck.begin(), deck.end(), rng);
      Position p;
      for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
      p.trumps = 4 + d % 4;
      p.leader = d % 4;
      solver.ClearTable();
      const int ns = solver.Tricks(p);
      const size_t i = static_cast<size_t>(2 * d);
      xs[i] = RuleOfThumbTricks(p.hands[0], p.trumps) + RuleOfThumbTricks(p.hands[2], p.trumps);
      ys[i] = ns;
      xs[i + 1] = RuleOfThumbTricks(p.hands[1], p.trumps) + RuleOfThumbTricks(p.hands[3], p.trumps);
      ys[i + 1] = 13 - ns;
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  double mx = 0, my = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    mx += xs[i];
    my += ys[i];
  }
  mx /= static_cast<double>(xs.size());
  my /= static_cast<double>(xs.size());
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) * (xs[i] - mx);
  }
  const double slope = sxy / sxx, base = my - slope * mx;
  double ss = 0;
  for (size_t i = 0; i < xs.size(); ++i) ss += std::pow(ys[i] - base - slope * xs[i], 2);
  std::printf("deals %d: tricks = %.3f + %.3f x estimates, spread %.3f\n", deals, base, slope,
              std::sqrt(ss / static_cast<double>(xs.size() - 2)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "fit") return Fit(argc > 2 ? std::atoi(argv[2]) : 2000);
  if (argc > 1 && std::string(argv[1]) == "solver")
    return SolverBench(argc > 2 ? std::atoi(argv[2]) : 100, argc > 3 ? std::atoi(argv[3]) : 13);
  const int hands = argc > 1 ? std::atoi(argv[1]) : 200;
  std::mt19937_64 rng(2026);
  std::array<std::vector<double>, 14> times;  // by trick, 1..13; 0 holds the bids
  std::array<uint64_t, 14> searched{}, estimated{}, choices{}, clocked{}, nodes{};
  std::array<double, 14> searchMs{};
  std::vector<double> estimatedMs;  // the decisions searched a few tricks deep, any trick
  uint64_t estimatedClock = 0, estimatedNodes = 0;
  for (int h = 0; h < hands; ++h) {
    std::vector<int> deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    Position p;
    for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
    p.trumps = 4 + h % 4;
    p.leader = (h + 1) % 4;
    std::array<SeatView, 4> views;
    for (int s = 0; s < 4; ++s) {
      views[static_cast<size_t>(s)].seat = s;
      views[static_cast<size_t>(s)].trumps = p.trumps;
    }
    std::array<int, 4> bids{};
    for (int k = 0; k < 4; ++k) {
      const int s = (p.leader + k) % 4;
      SeatView& v = views[static_cast<size_t>(s)];
      v.hand = p.hands[static_cast<size_t>(s)];
      v.bids = bids;
      const auto t0 = std::chrono::steady_clock::now();
      bids[static_cast<size_t>(s)] = ChooseBid(v, static_cast<uint64_t>(h * 4 + s));
      times[0].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::array<uint64_t, 4> played{};
    std::array<uint8_t, 4> voids{};
    std::array<int, 4> won{};
    for (int trick = 1; trick <= 13; ++trick) {
      for (int k = 0; k < 4; ++k) {
        const int s = ToPlay(p);
        SeatView v;
        v.seat = s;
        v.hand = p.hands[static_cast<size_t>(s)];
        v.trumps = p.trumps;
        v.leader = p.leader;
        for (int i = 0; i < p.played; ++i) v.trick.push_back(p.trick[static_cast<size_t>(i)]);
        v.played = played;
        v.voids = voids;
        v.bids = bids;
        v.tricksWon = won;
        const int fallback = std::countr_zero(LegalCards(p));
        const auto t0 = std::chrono::steady_clock::now();
        const Decision d = ChooseCard(v, static_cast<uint64_t>(h * 1000 + trick * 4 + k), {}, fallback);
        times[static_cast<size_t>(trick)].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const size_t t = static_cast<size_t>(trick);
        if (d.samples > 0) ++searched[t];
        else if (d.estimated > 0) {
          ++estimated[t];
          estimatedMs.push_back(times[t].back());
          estimatedNodes += d.estimateNodes;
          if (d.clockStopped) ++estimatedClock;
        }
        if (d.candidates >= 2) ++choices[t];
        if (d.clockStopped) ++clocked[t];
        nodes[t] += d.nodes + d.estimateNodes;
        searchMs[t] += times[t].back();
        if (p.played > 0 && SuitOf(d.card) != SuitOf(p.trick[0]))
          voids[static_cast<size_t>(s)] |= static_cast<uint8_t>(1u << (SuitOf(p.trick[0]) - 4));
        played[static_cast<size_t>(s)] |= uint64_t{1} << d.card;
        int nsWon = 0;
        const int before = p.played;
        p = Play(p, d.card, nsWon);
        if (before == 3) ++won[static_cast<size_t>(p.leader)];
      }
    }
  }
  // A choice is a decision between two cards or more; "estimated" ones had no guess solved
  // exactly and searched a few tricks deep; it falls back to the rules of thumb when neither
  // finished within the nodes. "clock" counts decisions the time guard cut short.
  std::printf("%-6s %9s %8s %8s %10s %9s %6s %9s %9s %10s\n", "trick", "decisions", "choices", "searched",
              "estimated%", "fallback%", "clock", "median_ms", "worst_ms", "Mnodes/s");
  for (size_t t = 0; t < times.size(); ++t) {
    std::vector<double>& v = times[t];
    std::sort(v.begin(), v.end());
    const double share = choices[t] ? 100.0 / static_cast<double>(choices[t]) : 0;
    const double fallback = share * static_cast<double>(choices[t] - searched[t] - estimated[t]);
    const double rate = searchMs[t] > 0 ? static_cast<double>(nodes[t]) / searchMs[t] / 1000 : 0;
    std::printf(
        "%-6s %9zu %8llu %8llu %10.1f %9.1f %6llu %9.2f %9.2f %10.2f\n", t == 0 ? "bid" : std::to_string(t).c_str(),
        v.size(), static_cast<unsigned long long>(t == 0 ? v.size() : choices[t]),
        static_cast<unsigned long long>(t == 0 ? v.size() : searched[t]), share * static_cast<double>(estimated[t]),
        fallback, static_cast<unsigned long long>(clocked[t]), v[v.size() / 2], v.back(), rate);
  }
  if (!estimatedMs.empty()) {
    std::sort(estimatedMs.begin(), estimatedMs.end());
    std::printf("estimated: %zu decisions, median %.2f ms, worst %.2f ms, %llu estimate nodes each, clock %llu\n",
                estimatedMs.size(), estimatedMs[estimatedMs.size() / 2], estimatedMs.back(),
                static_cast<unsigned long long>(estimatedNodes / estimatedMs.size()),
                static_cast<unsigned long long>(estimatedClock));
  }
  return 0;
}
