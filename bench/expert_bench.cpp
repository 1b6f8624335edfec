// The expert robots' decision time, by trick number: median and worst over whole hands played
// by four expert seats, each decision on one core with the game's own limits.
// `expert_bench fit [deals]`: the bidding model's figures, a partnership's double-dummy tricks
// against the sum of its two rule-of-thumb estimates, fitted by least squares on random deals.
// `expert_bench solver [deals] [most] [cap]`: both double-dummy solvers, ours and libdds, on the
// same positions by tricks to go (up to `most`), reached by random play; ours stopped at `cap`
// nodes a count.
// `expert_bench corpus [per]`: solved positions of 7 to 13 tricks for tests/data.
// `expert_bench deals [per]`: solved whole deals of 7 and 8 tricks for tests/data.
// `expert_bench stability [hands]`: how many guesses a decision needs for a stable choice.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "expert/bidding.h"
#include "expert/dd_solver.h"
#include "expert/play.h"
#include "expert/solver.h"

using namespace larkspur::expert;

namespace {

double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Both solvers on the same positions, reached by random play from random deals, by tricks to
// go: one count (North-South's tricks), and the count after every legal card (what a decision
// asks). Ours is stopped at `cap` nodes a count; those it did not finish are counted apart,
// their time a lower bound.
int SolverBench(int deals, int most, uint64_t cap) {
  if (!OutsideSolverAvailable()) {
    std::fprintf(stderr, "expert_bench: %s\n", OutsideSolverProblem().c_str());
    return 1;
  }
  std::mt19937_64 rng(7);
  struct Row {
    std::vector<double> own, dds, ownCards, ddsCards;
    int unfinished = 0, mismatches = 0, compared = 0;
  };
  std::array<Row, 14> rows;
  // The positions first, then each measure over all of them in turn: libdds keeps its table
  // from call to call, and a position it has just seen would come cheap.
  std::array<std::vector<Position>, 14> at;
  for (int d = 0; d < deals; ++d) {
    std::vector<int> deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    Position p;
    for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
    p.trumps = d % 5 == 4 ? -1 : 4 + d % 4;
    p.leader = d % 4;
    for (int left = 13; left >= 1; --left) {
      if (left <= most) at[static_cast<size_t>(left)].push_back(p);
      for (int k = 0; k < 4; ++k) {
        uint64_t legal = LegalCards(p);
        int pick = std::uniform_int_distribution<int>(0, std::popcount(legal) - 1)(rng);
        while (pick-- > 0) legal &= legal - 1;
        int nsWon = 0;
        p = Play(p, std::countr_zero(legal), nsWon);
      }
    }
  }
  for (size_t left = 1; left <= 13; ++left) {
    Row& r = rows[left];
    std::vector<int> own, dds;
    for (const Position& p : at[left]) {
      Solver solver;
      solver.SetLimits({.nodes = cap});
      const double t0 = ThreadMs();
      own.push_back(solver.Tricks(p));
      r.own.push_back(ThreadMs() - t0);
    }
    for (const Position& p : at[left]) {
      const double t0 = ThreadMs();
      dds.push_back(OutsideSolverTricks(p));
      r.dds.push_back(ThreadMs() - t0);
    }
    std::vector<std::array<int8_t, 53>> cards(at[left].size());
    for (size_t i = 0; i < at[left].size(); ++i) {
      const double t0 = ThreadMs();
      OutsideSolverCardTricks(at[left][i], cards[i]);
      r.ddsCards.push_back(ThreadMs() - t0);
    }
    for (size_t i = 0; i < at[left].size(); ++i) {
      if (own[i] < 0) ++r.unfinished;
      else {
        ++r.compared;
        if (own[i] != dds[i]) ++r.mismatches;
      }
      if (left > 9) continue;
      // Ours once a card, one table for the decision, as CardTricks runs it.
      const Position& p = at[left][i];
      Solver solver;
      const double t0 = ThreadMs();
      for (uint64_t legal = LegalCards(p); legal; legal &= legal - 1) {
        int won = 0;
        const int t = solver.Tricks(Play(p, std::countr_zero(legal), won));
        if (t + won != cards[i][static_cast<size_t>(std::countr_zero(legal))]) ++r.mismatches;
      }
      r.ownCards.push_back(ThreadMs() - t0);
    }
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
  };
  std::printf("one count (ms of processor time; ours stopped at %llu nodes) and every card's count:\n",
              static_cast<unsigned long long>(cap));
  std::printf("%-6s %5s | %10s %9s %10s %9s %10s | %10s %10s | %9s\n", "tricks", "deals", "own_median", "own_mean",
              "dds_median", "dds_mean", "unfinished", "own_cards", "dds_cards", "mismatch");
  for (int left = std::min(most, 13); left >= 1; --left) {
    const Row& r = rows[static_cast<size_t>(left)];
    std::printf("%-6d %5zu | %10.3f %9.3f %10.3f %9.3f %10d | %10.3f %10.3f | %4d/%-4d\n", left, r.own.size(),
                median(r.own), mean(r.own), median(r.dds), mean(r.dds), r.unfinished, median(r.ownCards),
                median(r.ddsCards), r.mismatches, r.compared);
  }
  return 0;
}

// Solved positions for the tests' corpus: `per` positions of each number of tricks to go from
// 7 to 13 (twice as many of 7 and 8, which our own search checks too), reached by random play
// with 0 to 3 cards of the trick down; each with libdds's count after every legal card.
int Corpus(int per) {
  if (!OutsideSolverAvailable()) return 1;
  std::mt19937_64 rng(1913);
  std::printf("# south west north east (hex card sets) trumps leader trick(card,...|-) card:ns_tricks ...\n");
  for (int left = 13; left >= 7; --left)
    for (int i = 0; i < (left <= 8 ? 2 * per : per); ++i) {
      std::vector<int> deck;
      for (int c = 1; c <= 52; ++c) deck.push_back(c);
      std::shuffle(deck.begin(), deck.end(), rng);
      Position p;
      for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
      p.trumps = i % 5 == 4 ? -1 : 4 + i % 4;
      p.leader = i % 4;
      const int cards = 4 * (13 - left) + static_cast<int>(rng() % 4);
      for (int k = 0; k < cards; ++k) {
        uint64_t legal = LegalCards(p);
        int pick = std::uniform_int_distribution<int>(0, std::popcount(legal) - 1)(rng);
        while (pick-- > 0) legal &= legal - 1;
        int won = 0;
        p = Play(p, std::countr_zero(legal), won);
      }
      std::array<int8_t, 53> t{};
      if (!OutsideSolverCardTricks(p, t)) return 1;
      std::printf("%llx %llx %llx %llx %d %d ", static_cast<unsigned long long>(p.hands[0]),
                  static_cast<unsigned long long>(p.hands[1]), static_cast<unsigned long long>(p.hands[2]),
                  static_cast<unsigned long long>(p.hands[3]), p.trumps, p.leader);
      if (p.played == 0) std::printf("-");
      for (int k = 0; k < p.played; ++k) std::printf(k ? ",%d" : "%d", p.trick[static_cast<size_t>(k)]);
      for (int c = 1; c <= 52; ++c)
        if (t[static_cast<size_t>(c)] >= 0) std::printf(" %d:%d", c, t[static_cast<size_t>(c)]);
      std::printf("\n");
    }
  return 0;
}

// Whole deals of 7 and 8 tricks for the tests, each solved by libdds with every trump suit
// (and none) and every leader: many positions alike but for a few cards, where a table entry
// that stands for more positions than its proof covered gives a wrong count.
int CorpusDeals(int per) {
  if (!OutsideSolverAvailable()) return 1;
  std::mt19937_64 rng(4040);
  std::printf(
      "# south west north east (hex), then North-South's tricks for trumps none, diamonds, clubs, "
      "hearts, spades, each with South, West, North, East leading\n");
  for (int tricks : {7, 8})
    for (int d = 0; d < (tricks == 7 ? per : per * 3 / 5); ++d) {
      std::vector<int> deck;
      for (int c = 1; c <= 52; ++c) deck.push_back(c);
      std::shuffle(deck.begin(), deck.end(), rng);
      Position p;
      for (size_t s = 0; s < 4; ++s)
        for (int k = 0; k < tricks; ++k)
          p.hands[s] |= uint64_t{1} << deck[s * static_cast<size_t>(tricks) + static_cast<size_t>(k)];
      std::printf("%llx %llx %llx %llx", static_cast<unsigned long long>(p.hands[0]),
                  static_cast<unsigned long long>(p.hands[1]), static_cast<unsigned long long>(p.hands[2]),
                  static_cast<unsigned long long>(p.hands[3]));
      for (int t : {-1, 4, 5, 6, 7})
        for (int l = 0; l < 4; ++l) {
          p.trumps = t;
          p.leader = l;
          std::printf(" %d", OutsideSolverTricks(p));
        }
      std::printf("\n");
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

// Whole hands by four expert seats from random deals: `seen` hears of every decision, the bids
// as trick 0, with its processor time.
template <typename Seen>
void PlayHands(int hands, uint64_t seed, const Budget& budget, Seen seen) {
  std::mt19937_64 rng(seed);
  for (int h = 0; h < hands; ++h) {
    std::vector<int> deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    Position p;
    for (size_t k = 0; k < 52; ++k) p.hands[k % 4] |= uint64_t{1} << deck[k];
    // Trumps follow the dealer as at the table (Hearts, Diamonds, Clubs, Spades), so that the
    // bids are the ones the game would hear.
    constexpr std::array<int, 4> kTrumpsByDealer = {6, 4, 5, 7};
    p.leader = (h + 1) % 4;
    p.trumps = kTrumpsByDealer[static_cast<size_t>((p.leader + 3) % 4)];
    std::array<int, 4> bids{};
    for (int k = 0; k < 4; ++k) {
      const int s = (p.leader + k) % 4;
      SeatView v;
      v.seat = s;
      v.trumps = p.trumps;
      v.dealer = (p.leader + 3) % 4;
      v.expertBidder = {true, true, true, true};
      v.hand = p.hands[static_cast<size_t>(s)];
      v.bids = bids;
      const double t0 = ThreadMs();
      bids[static_cast<size_t>(s)] = ChooseBid(v, static_cast<uint64_t>(h * 4 + s));
      seen(0, v, Decision{}, ThreadMs() - t0);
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
        v.dealer = (p.leader + 3) % 4;
        v.expertBidder = {true, true, true, true};
        for (int i = 0; i < p.played; ++i) v.trick.push_back(p.trick[static_cast<size_t>(i)]);
        v.played = played;
        v.voids = voids;
        v.bids = bids;
        v.tricksWon = won;
        const int fallback = std::countr_zero(LegalCards(p));
        const double t0 = ThreadMs();
        const Decision d = ChooseCard(v, static_cast<uint64_t>(h * 1000 + trick * 4 + k), budget, fallback);
        seen(trick, v, d, ThreadMs() - t0);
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
}

// How many guesses a stable choice needs: along hands played with the game's budget, each
// choice is made again from fewer guesses (another seed) and from many (the reference); the
// share of choices that differ from the reference and the score they give up by its means.
int Stability(int hands) {
  constexpr int kReference = 64;
  const std::vector<int> counts = {2, 4, 6, 8, 12, 16, 24, 32};
  std::array<std::array<double, 8>, 3> differ{}, lost{};  // by tricks-to-go band
  std::array<int, 3> n{};
  PlayHands(hands, 2027, Budget{}, [&](int trick, const SeatView& v, const Decision& d, double) {
    if (trick == 0 || d.candidates < 2 || d.samples == 0) return;
    const size_t band = trick <= 3 ? 0 : trick <= 7 ? 1 : 2;
    Budget ref;
    ref.samples = ref.earlySamples = kReference;
    const Decision r = ChooseCard(v, 0xABCDEF ^ static_cast<uint64_t>(trick), ref, d.card);
    size_t best = 0;
    for (size_t k = 1; k < r.means.size(); ++k)
      if (r.means[k] > r.means[best]) best = k;
    for (size_t c = 0; c < counts.size(); ++c) {
      Budget b;
      b.samples = b.earlySamples = counts[c];
      const Decision x =
          ChooseCard(v, 0x5EED ^ static_cast<uint64_t>(trick * 131 + static_cast<int>(c)), b, d.card);
      size_t k = 0;
      while (k < r.cards.size() && r.cards[k] != x.card) ++k;
      if (k == r.cards.size()) continue;
      if (r.means[k] < r.means[best] - 1e-9) {
        differ[band][c] += 1;
        lost[band][c] += r.means[best] - r.means[k];
      }
    }
    ++n[band];
  });
  std::printf("guesses  %s\n",
              "share of choices worse than the 64-guess choice (points lost a choice, by its means)");
  const char* names[] = {"tricks 1-3", "tricks 4-7", "tricks 8-13"};
  for (size_t b = 0; b < 3; ++b) {
    std::printf("%s (%d choices):\n", names[b], n[b]);
    for (size_t c = 0; c < counts.size(); ++c)
      std::printf("  %3d  %5.1f%%  %.2f\n", counts[c], 100.0 * differ[b][c] / std::max(1, n[b]),
                  lost[b][c] / std::max(1, n[b]));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "fit") return Fit(argc > 2 ? std::atoi(argv[2]) : 2000);
  if (argc > 1 && std::string(argv[1]) == "solver")
    return SolverBench(argc > 2 ? std::atoi(argv[2]) : 100, argc > 3 ? std::atoi(argv[3]) : 13,
                       argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20'000'000);
  if (argc > 1 && std::string(argv[1]) == "deals") return CorpusDeals(argc > 2 ? std::atoi(argv[2]) : 100);
  if (argc > 1 && std::string(argv[1]) == "corpus") return Corpus(argc > 2 ? std::atoi(argv[2]) : 20);
  if (argc > 1 && std::string(argv[1]) == "stability") return Stability(argc > 2 ? std::atoi(argv[2]) : 20);
  const int hands = argc > 1 ? std::atoi(argv[1]) : 200;
  std::array<std::vector<double>, 14> times;  // by trick, 1..13; 0 holds the bids
  std::array<uint64_t, 14> searched{}, choices{};
  std::array<std::vector<double>, 14> nodes;
  std::vector<double> all;
  // The wait the player sees, South being the player: the window works a robot's card out on
  // its thread during the game's pause before it (timings.h): after the last bid 2.5 s for the
  // first lead; after a robot's card its flash and sound, 1 s, after the player's 0.15 s; a
  // lead also the sweep, 1 s. By trick and by the card's place in it; South's own cards are
  // the player's.
  std::array<std::array<std::vector<double>, 4>, 14> waits, cpu;
  std::vector<double> allWaits, atTurnWaits;
  int before = 0;  // the seat of the card before this one
  PlayHands(hands, 2026, Budget{}, [&](int trick, const SeatView& v, const Decision& d, double ms) {
    const size_t t = static_cast<size_t>(trick);
    times[t].push_back(ms);
    if (trick > 0) all.push_back(ms);
    if (d.samples > 0) ++searched[t];
    if (d.candidates >= 2) ++choices[t];
    if (d.samples > 0) nodes[t].push_back(static_cast<double>(d.nodes));
    if (trick > 0 && v.seat != 0) {
      const size_t place = v.trick.size();
      double pause = before == 0 ? 150 : 1000;
      if (trick == 1 && place == 0) pause = 2500;
      else if (place == 0) pause += 1000;
      const double wait = std::max(0.0, ms - pause);
      waits[t][place].push_back(wait);
      cpu[t][place].push_back(ms);
      allWaits.push_back(wait);
      // The code before worked no lead out ahead.
      atTurnWaits.push_back(place == 0 ? ms : wait);
    }
    before = v.seat;
  });
  // A choice is a decision between two cards or more; each is searched, every guess solved
  // exactly. Times are the thread's own processor time, so another program's load adds none.
  std::printf("%-6s %9s %8s %8s %9s %9s %9s %9s\n", "trick", "decisions", "choices", "searched", "median_ms",
              "p90_ms", "p99_ms", "worst_ms");
  auto pct = [](std::vector<double>& v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
  };
  for (size_t t = 0; t < times.size(); ++t) {
    std::vector<double>& v = times[t];
    std::sort(v.begin(), v.end());
    std::printf("%-6s %9zu %8llu %8llu %9.2f %9.2f %9.2f %9.2f\n", t == 0 ? "bid" : std::to_string(t).c_str(),
                v.size(), static_cast<unsigned long long>(t == 0 ? v.size() : choices[t]),
                static_cast<unsigned long long>(t == 0 ? v.size() : searched[t]), pct(v, 0.5), pct(v, 0.9),
                pct(v, 0.99), v.empty() ? 0.0 : v.back());
  }
  std::printf("nodes a searched decision (thousands): median, p90, p99 by trick\n");
  for (size_t t = 1; t < 9; ++t)
    std::printf("  %zu: %.0f %.0f %.0f\n", t, pct(nodes[t], 0.5) / 1e3, pct(nodes[t], 0.9) / 1e3,
                pct(nodes[t], 0.99) / 1e3);
  std::printf("the wait past the game's pause, ms, West, North and East (South the player): median/p99/worst\n");
  std::printf("%-6s %22s %22s %22s %22s\n", "trick", "lead", "second", "third", "fourth");
  for (size_t t = 1; t < 14; ++t) {
    std::printf("%-6zu", t);
    for (std::vector<double>& w : waits[t]) {
      const double worst = w.empty() ? 0.0 : *std::max_element(w.begin(), w.end());
      std::printf(" %8.1f/%6.1f/%6.1f", pct(w, 0.5), pct(w, 0.99), worst);
    }
    std::printf("\n");
  }
  std::printf("the same cards' processor time, ms: median/p99/worst\n");
  for (size_t t = 1; t < 5; ++t) {
    std::printf("%-6zu", t);
    for (std::vector<double>& w : cpu[t]) {
      const double worst = w.empty() ? 0.0 : *std::max_element(w.begin(), w.end());
      std::printf(" %8.1f/%6.1f/%6.1f", pct(w, 0.5), pct(w, 0.99), worst);
    }
    std::printf("\n");
  }
  std::sort(allWaits.begin(), allWaits.end());
  std::sort(atTurnWaits.begin(), atTurnWaits.end());
  const double waited =
      static_cast<double>(std::count_if(allWaits.begin(), allWaits.end(), [](double w) { return w > 0; }));
  std::printf("waits  %zu cards: median %.1f, p99 %.1f, worst %.1f ms; %.1f%% waited at all\n", allWaits.size(),
              pct(allWaits, 0.5), pct(allWaits, 0.99), allWaits.empty() ? 0.0 : allWaits.back(),
              100.0 * waited / static_cast<double>(std::max<size_t>(1, allWaits.size())));
  std::printf("waits with every lead worked out at its turn: median %.1f, p99 %.1f, worst %.1f ms\n",
              pct(atTurnWaits, 0.5), pct(atTurnWaits, 0.99), atTurnWaits.empty() ? 0.0 : atTurnWaits.back());
  std::sort(all.begin(), all.end());
  std::printf("cards  %9zu %8s %8s %9.2f %9.2f %9.2f %9.2f\n", all.size(), "", "", pct(all, 0.5), pct(all, 0.9),
              pct(all, 0.99), all.empty() ? 0.0 : all.back());
  return 0;
}
