// Time of one robot card choice on realistic mid-hand positions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "app/events.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "core/robots.h"
#include "core/trick_rules.h"

namespace larkspur {
namespace {

struct Position {
  std::array<int16_t, kDeckSize + 1> places{};
  int16_t trumps = 0, seat = 0;
  TrickRecord trick;
};

void Restore(const Position& s) {
  for (int i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = s.places[i];
  game.Trumps = s.trumps;
  game.Trick = s.trick;
}

// Deals at random, takes away three to nine earlier tricks, and lets the seats before the
// robot play legal cards of the trick in progress.
std::vector<Position> MakePositions(int position, size_t count) {
  static HeadlessPlatform platform;
  SetPlatform(&platform);
  platform.SetEventHandler(DispatchEvent);
  game.NormalPause = 150;
  SetItUp();
  std::mt19937 rng(1000u + static_cast<unsigned>(position));
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto handOf = [](int16_t seat) {
    std::vector<int16_t> h;
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (game.Cards[i].Place == seat) h.push_back(i);
    return h;
  };

  std::vector<Position> out;
  while (out.size() < count) {
    std::array<int16_t, kDeckSize> deck{};
    std::iota(deck.begin(), deck.end(), int16_t{1});
    std::shuffle(deck.begin(), deck.end(), rng);
    for (int k = 0; k < kDeckSize; ++k) game.Cards[deck[k]].Place = static_cast<int16_t>(k % 4);
    game.Trumps = static_cast<int16_t>(uniform(kDiamonds, kSpades));
    const int earlier = uniform(3, 9);
    for (int16_t s = 0; s < 4; ++s) {
      std::vector<int16_t> h = handOf(s);
      std::shuffle(h.begin(), h.end(), rng);
      for (int k = 0; k < earlier; ++k) game.Cards[h[k]].Place = kNoHand;
    }
    const auto seat = static_cast<int16_t>(uniform(kWest, kEast));
    const auto leader = static_cast<int16_t>((seat - (position - 1) + 4) % 4);
    game.Trick = TrickRecord{};
    for (int k = 0; k < position - 1; ++k) {
      const auto who = static_cast<int16_t>((leader + k) % 4);
      std::vector<int16_t> legal;
      for (int16_t c : handOf(who))
        if (IsLegalPlay(who, c, k == 0)) legal.push_back(c);
      const int16_t c = legal[static_cast<size_t>(uniform(0, static_cast<int>(legal.size()) - 1))];
      game.Trick.Record(k + 1, who, c, game.Cards[c].Suit);
      game.Cards[c].Place = kNoHand;
    }
    Position s;
    for (int i = 1; i <= kDeckSize; ++i) s.places[i] = game.Cards[i].Place;
    s.trumps = game.Trumps;
    s.seat = seat;
    s.trick = game.Trick;
    out.push_back(s);
  }
  return out;
}

template <int kPosition>
void BM_Choose(benchmark::State& state) {
  const std::vector<Position> positions = MakePositions(kPosition, 512);
  size_t n = 0;
  for (auto _ : state) {
    const Position& s = positions[n++ & 511];
    Restore(s);
    int16_t card;
    switch (kPosition) {
      case 1: card = ChooseFirstCard(s.seat); break;
      case 2: card = ChooseSecondCard(s.seat); break;
      case 3: card = ChooseThirdCard(s.seat); break;
      default: card = ChooseFourthCard(s.seat); break;
    }
    benchmark::DoNotOptimize(card);
  }
}

// What restoring a position costs on its own, to subtract from the figures above.
void BM_RestoreOnly(benchmark::State& state) {
  const std::vector<Position> positions = MakePositions(4, 512);
  size_t n = 0;
  for (auto _ : state) {
    Restore(positions[n++ & 511]);
    benchmark::ClobberMemory();
  }
}

// The follow-suit rule over a whole hand (a seat following in second place), card by card as
// a click asks it, and as one set as the random South and the expert's search ask it.
template <bool kAsSet>
void BM_LegalHand(benchmark::State& state) {
  const std::vector<Position> positions = MakePositions(2, 512);
  size_t n = 0;
  for (auto _ : state) {
    const Position& s = positions[n++ & 511];
    Restore(s);
    uint64_t legal = 0;
    if constexpr (kAsSet) {
      legal = LegalCards(s.seat, false);
    } else {
      for (int16_t c = 1; c <= kDeckSize; ++c) legal |= uint64_t{IsLegalPlay(s.seat, c, false)} << c;
    }
    benchmark::DoNotOptimize(legal);
  }
}

BENCHMARK(BM_Choose<1>)->Name("ChooseFirstCard");
BENCHMARK(BM_Choose<2>)->Name("ChooseSecondCard");
BENCHMARK(BM_Choose<3>)->Name("ChooseThirdCard");
BENCHMARK(BM_Choose<4>)->Name("ChooseFourthCard");
BENCHMARK(BM_RestoreOnly);
BENCHMARK(BM_LegalHand<false>)->Name("LegalHandCardByCard");
BENCHMARK(BM_LegalHand<true>)->Name("LegalHandAsOneSet");

}  // namespace
}  // namespace larkspur

BENCHMARK_MAIN();
