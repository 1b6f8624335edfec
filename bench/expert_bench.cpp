// The expert robots' decision time, by trick number: median and worst over whole hands played
// by four expert seats, each decision on one core with the game's own limits.

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/expert_play.h"
#include "core/expert_solver.h"

using namespace larkspur::expert;

int main(int argc, char** argv) {
  const int hands = argc > 1 ? std::atoi(argv[1]) : 200;
  std::mt19937_64 rng(2026);
  std::array<std::vector<double>, 14> times;  // by trick, 1..13; 0 holds the bids
  std::array<uint64_t, 14> searched{};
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
        if (d.samples > 0) ++searched[static_cast<size_t>(trick)];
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
  std::printf("%-6s %9s %9s %9s %9s\n", "trick", "decisions", "searched", "median_ms", "worst_ms");
  for (size_t t = 0; t < times.size(); ++t) {
    std::vector<double>& v = times[t];
    std::sort(v.begin(), v.end());
    std::printf("%-6s %9zu %9llu %9.2f %9.2f\n", t == 0 ? "bid" : std::to_string(t).c_str(), v.size(),
                static_cast<unsigned long long>(t == 0 ? v.size() : searched[t]), v[v.size() / 2], v.back());
  }
  return 0;
}
