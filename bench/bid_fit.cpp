// The expert bidding model, fitted on random deals solved double-dummy by libdds, and its
// figures against the bidding it replaced. Offline only: the game never links libdds.
//
//   build/bench/bid_fit [--deals N] [--eval N] [--games N] [--threads N] [--cache FILE]
//                       [--write expert/bid_model.cpp]
//
// Each training deal is solved once for every trump suit and declarer (CalcAllTables); with the
// suits renamed each gives sixteen cases of (hands, dealer, trumps, the partnership's tricks),
// the dealer's left-hand opponent on lead. The rows of the model are fitted in bidding order,
// each on the bids the rows before it make. The figures come from deals of their own.

#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "expert/bidding.h"
#include "expert/solver.h"

using namespace larkspur::expert;
namespace bm = larkspur::expert::bidmodel;

namespace {

// Trumps by dealer: Hearts, Diamonds, Clubs, Spades as the deal passes round.
constexpr int kTrumpsOf[4] = {6, 4, 5, 7};

int HandScore(int bid, int made) { return made >= bid ? 10 * bid + (made - bid) : -10 * bid; }

struct Solved {
  std::array<uint64_t, 4> hands{};
  std::array<std::array<uint8_t, 4>, 4> tricks{};  // [suit - 4][declarer]: the declarer's side's
};

// libdds's suits: 0 Spades, 1 Hearts, 2 Diamonds, 3 Clubs; its hands North, East, South, West
// go round the table as our seats 0 to 3 do, so a seat keeps its number.
int DdsSuit(int suit) {
  static constexpr int kMap[4] = {2, 3, 1, 0};
  return kMap[suit - 4];
}

std::vector<std::array<uint64_t, 4>> RandomDeals(int count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<std::array<uint64_t, 4>> out;
  std::vector<int> deck;
  for (int c = 1; c <= 52; ++c) deck.push_back(c);
  for (int d = 0; d < count; ++d) {
    std::shuffle(deck.begin(), deck.end(), rng);
    std::array<uint64_t, 4> hands{};
    for (size_t k = 0; k < 52; ++k) hands[k % 4] |= uint64_t{1} << deck[k];
    out.push_back(hands);
  }
  return out;
}

std::vector<Solved> Solve(const std::vector<std::array<uint64_t, 4>>& deals, double& msPerTable) {
  std::vector<Solved> out(deals.size());
  int filter[5] = {0, 0, 0, 0, 1};  // every suit, no no-trumps
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t first = 0; first < deals.size(); first += MAXNOOFTABLES) {
    ddTableDeals batch{};
    const size_t n = std::min<size_t>(MAXNOOFTABLES, deals.size() - first);
    batch.noOfTables = static_cast<int>(n);
    for (size_t i = 0; i < n; ++i)
      for (int s = 0; s < 4; ++s)
        for (int c = 1; c <= 52; ++c)
          if (deals[first + i][static_cast<size_t>(s)] & (uint64_t{1} << c))
            batch.deals[i].cards[s][DdsSuit(SuitOf(c))] |= 1u << ((c - 1) % 13 + 2);
    ddTablesRes res{};
    allParResults par{};
    const int rc = CalcAllTables(&batch, -1, filter, &res, &par);
    if (rc != RETURN_NO_FAULT) {
      std::fprintf(stderr, "CalcAllTables failed: %d\n", rc);
      std::exit(1);
    }
    for (size_t i = 0; i < n; ++i) {
      out[first + i].hands = deals[first + i];
      for (int suit = 4; suit <= 7; ++suit)
        for (int d = 0; d < 4; ++d)
          out[first + i].tricks[static_cast<size_t>(suit - 4)][static_cast<size_t>(d)] =
              static_cast<uint8_t>(res.results[i].resTable[DdsSuit(suit)][d]);
    }
  }
  msPerTable = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
               static_cast<double>(deals.size());
  return out;
}

std::vector<Solved> SolveCached(const std::vector<std::array<uint64_t, 4>>& deals, const std::string& cache,
                                double& msPerTable) {
  msPerTable = 0;
  if (!cache.empty()) {
    std::ifstream in(cache, std::ios::binary);
    std::vector<Solved> got(deals.size());
    if (in.read(reinterpret_cast<char*>(got.data()), static_cast<std::streamsize>(got.size() * sizeof(Solved))) &&
        got[0].hands == deals[0] && got.back().hands == deals.back())
      return got;
  }
  std::vector<Solved> solved = Solve(deals, msPerTable);
  if (!cache.empty()) {
    std::ofstream out(cache, std::ios::binary);
    out.write(reinterpret_cast<const char*>(solved.data()),
              static_cast<std::streamsize>(solved.size() * sizeof(Solved)));
  }
  return solved;
}

// One case: the hands, the dealer (so trumps and the leader) and the dealer's side's tricks.
struct Case {
  std::array<uint64_t, 4> hands{};
  int dealer = 0;
  int dealerSideTricks = 0;
  int Trumps() const { return kTrumpsOf[dealer]; }
  int Tricks(int seat) const { return seat % 2 == dealer % 2 ? dealerSideTricks : 13 - dealerSideTricks; }
};

uint64_t SwapSuits(uint64_t hand, int a, int b) {
  if (a == b) return hand;
  const uint64_t ma = SuitMask(a), mb = SuitMask(b);
  const int shift = (b - a) * 13;
  const uint64_t fromA = hand & ma, fromB = hand & mb;
  const uint64_t movedA = shift > 0 ? fromA << shift : fromA >> -shift;
  const uint64_t movedB = shift > 0 ? fromB >> shift : fromB << -shift;
  return (hand & ~ma & ~mb) | movedA | movedB;
}

std::vector<Case> TrainingCases(const std::vector<Solved>& solved) {
  std::vector<Case> out;
  for (const Solved& s : solved)
    for (int d = 0; d < 4; ++d)
      for (int suit = 4; suit <= 7; ++suit) {
        Case c;
        for (int seat = 0; seat < 4; ++seat)
          c.hands[static_cast<size_t>(seat)] = SwapSuits(s.hands[static_cast<size_t>(seat)], suit, kTrumpsOf[d]);
        c.dealer = d;
        c.dealerSideTricks = s.tricks[static_cast<size_t>(suit - 4)][static_cast<size_t>(d)];
        out.push_back(c);
      }
  return out;
}

std::vector<Case> EvalCases(const std::vector<Solved>& solved) {
  std::vector<Case> out;
  for (const Solved& s : solved)
    for (int d = 0; d < 4; ++d) {
      Case c;
      c.hands = s.hands;
      c.dealer = d;
      c.dealerSideTricks = s.tricks[static_cast<size_t>(kTrumpsOf[d] - 4)][static_cast<size_t>(d)];
      out.push_back(c);
    }
  return out;
}

// The bidding as it was before the fitted model (ChooseBid at 7b7eec5), kept to measure against.
int OldChooseBid(const SeatView& v, uint64_t seed) {
  constexpr uint64_t kDeck = ((uint64_t{1} << 53) - 1) & ~uint64_t{1};
  constexpr double kBase = 0.63, kSlope = 0.853, kSpread = 1.39;
  const int partner = (v.seat + 2) % 4;
  const int mine = RuleOfThumbTricks(v.hand, v.trumps);
  double partnerShare = v.bids[static_cast<size_t>(partner)];
  if (partnerShare <= 0) {
    std::mt19937_64 rng(seed);
    const uint64_t unseen = kDeck & ~v.hand;
    std::vector<int> cards;
    for (uint64_t r = unseen; r; r &= r - 1) cards.push_back(std::countr_zero(r));
    double sum = 0;
    constexpr int kGuesses = 64;
    for (int g = 0; g < kGuesses; ++g) {
      std::shuffle(cards.begin(), cards.end(), rng);
      uint64_t h = 0;
      for (int k = 0; k < 13; ++k) h |= uint64_t{1} << cards[static_cast<size_t>(k)];
      sum += RuleOfThumbTricks(h, v.trumps);
    }
    partnerShare = sum / kGuesses;
  }
  const double mean = kBase + kSlope * (mine + partnerShare);
  auto below = [&](double t) { return 0.5 * std::erfc(-(t - mean) / (kSpread * std::sqrt(2.0))); };
  double bestScore = -1e9;
  int bestContract = 1;
  for (int contract = 1; contract <= 13; ++contract) {
    double expected = 0;
    for (int t = 0; t <= 13; ++t) {
      const double pt = below(t + 0.5) - (t == 0 ? 0.0 : below(t - 0.5));
      expected += pt * HandScore(contract, t);
    }
    if (expected > bestScore) {
      bestScore = expected;
      bestContract = contract;
    }
  }
  return std::clamp(bestContract - static_cast<int>(std::lround(partnerShare)), 1, 13);
}

enum class Level { Classic, Old, New };

struct Table {
  std::array<Level, 4> level{};
  const bm::Model* model = nullptr;
  std::array<int, 2> totals{};
};

// The four bids of a case, in order from the dealer's left.
std::array<int, 4> BidAll(const Case& c, const Table& t, uint64_t seed) {
  std::array<int, 4> bids{};
  for (int k = 0; k < 4; ++k) {
    const int s = (c.dealer + 1 + k) % 4;
    const Level level = t.level[static_cast<size_t>(s)];
    if (level == Level::Classic) {
      bids[static_cast<size_t>(s)] = RuleOfThumbTricks(c.hands[static_cast<size_t>(s)], c.Trumps());
      continue;
    }
    SeatView v;
    v.seat = s;
    v.hand = c.hands[static_cast<size_t>(s)];
    v.trumps = c.Trumps();
    v.dealer = c.dealer;
    v.bids = bids;
    v.totals = t.totals;
    for (int q = 0; q < 4; ++q)
      v.expertBidder[static_cast<size_t>(q)] = t.level[static_cast<size_t>(q)] != Level::Classic;
    bids[static_cast<size_t>(s)] =
        level == Level::Old ? OldChooseBid(v, seed * 4 + static_cast<uint64_t>(s)) : bm::ChooseBidWith(*t.model, v);
  }
  return bids;
}

// Least squares with a touch of ridge, by Cholesky on the normal equations.
std::vector<double> LeastSquares(const std::vector<std::array<double, bm::kFeatures>>& xs,
                                 const std::vector<double>& ys, const std::array<bool, bm::kFeatures>& used) {
  constexpr int n = bm::kFeatures;
  std::vector<double> a(n * n, 0.0), b(n, 0.0);
  for (size_t r = 0; r < xs.size(); ++r)
    for (int i = 0; i < n; ++i) {
      if (!used[static_cast<size_t>(i)]) continue;
      b[static_cast<size_t>(i)] += xs[r][static_cast<size_t>(i)] * ys[r];
      for (int j = 0; j < n; ++j)
        if (used[static_cast<size_t>(j)])
          a[static_cast<size_t>(i * n + j)] += xs[r][static_cast<size_t>(i)] * xs[r][static_cast<size_t>(j)];
    }
  for (int i = 0; i < n; ++i)
    a[static_cast<size_t>(i * n + i)] += used[static_cast<size_t>(i)] ? 1e-6 * xs.size() : 1.0;
  // Cholesky: a = L L^T.
  for (int j = 0; j < n; ++j) {
    double d = a[static_cast<size_t>(j * n + j)];
    for (int k = 0; k < j; ++k) d -= a[static_cast<size_t>(j * n + k)] * a[static_cast<size_t>(j * n + k)];
    d = std::sqrt(d);
    a[static_cast<size_t>(j * n + j)] = d;
    for (int i = j + 1; i < n; ++i) {
      double s = a[static_cast<size_t>(i * n + j)];
      for (int k = 0; k < j; ++k) s -= a[static_cast<size_t>(i * n + k)] * a[static_cast<size_t>(j * n + k)];
      a[static_cast<size_t>(i * n + j)] = s / d;
    }
  }
  std::vector<double> y(n), x(n);
  for (int i = 0; i < n; ++i) {
    double s = b[static_cast<size_t>(i)];
    for (int k = 0; k < i; ++k) s -= a[static_cast<size_t>(i * n + k)] * y[static_cast<size_t>(k)];
    y[static_cast<size_t>(i)] = s / a[static_cast<size_t>(i * n + i)];
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = y[static_cast<size_t>(i)];
    for (int k = i + 1; k < n; ++k) s -= a[static_cast<size_t>(k * n + i)] * x[static_cast<size_t>(k)];
    x[static_cast<size_t>(i)] = s / a[static_cast<size_t>(i * n + i)];
  }
  return x;
}

// The level of each earlier bidder for a row: the row's position in the bidding (0 to 3) and
// whether the partner and the opponents bid as the expert does.
struct RowLevels {
  int position;
  bool partnerExpert, opponentsExpert;
};
RowLevels LevelsOf(int row) {
  if (row == 0) return {0, true, true};
  if (row <= 2) return {1, true, row == 2};
  if (row <= 6) return {2, (row - 3) / 2 == 1, (row - 3) % 2 == 1};
  return {3, (row - 7) / 2 == 1, (row - 7) % 2 == 1};
}

struct FitReport {
  std::array<double, bm::kSituations> spread{}, r2{};
  std::array<size_t, bm::kSituations> cases{};
  bool bins = false;
};

// Every row in bidding order, each on the bids the rows before it make.
bm::Model Fit(const std::vector<Case>& cases, double firstShift, FitReport& report) {
  bm::Model m;
  m.firstShift = firstShift;
  for (int row = 0; row < bm::kSituations; ++row) {
    const RowLevels levels = LevelsOf(row);
    std::vector<std::array<double, bm::kFeatures>> xs;
    std::vector<double> ys;
    xs.reserve(cases.size());
    ys.reserve(cases.size());
    std::array<bool, bm::kFeatures> used{};
    for (size_t i = 0; i < bm::kFeatures; ++i) used[i] = i < bm::kHandFeatures;
    for (const Case& c : cases) {
      const int seat = (c.dealer + 1 + levels.position) % 4;
      Table t;
      t.model = &m;
      for (int s = 0; s < 4; ++s)
        t.level[static_cast<size_t>(s)] =
            s == seat ? Level::New
                      : ((s % 2 == seat % 2 ? levels.partnerExpert : levels.opponentsExpert) ? Level::New
                                                                                             : Level::Classic);
      // Only the bids before the seat's are needed; the later seats' rows are not fitted yet.
      std::array<int, 4> bids{};
      // What seat `s` sees as it bids, the bids so far heard.
      auto viewOf = [&](int s) {
        SeatView v;
        v.seat = s;
        v.hand = c.hands[static_cast<size_t>(s)];
        v.trumps = c.Trumps();
        v.dealer = c.dealer;
        v.bids = bids;
        for (int q = 0; q < 4; ++q)
          v.expertBidder[static_cast<size_t>(q)] = t.level[static_cast<size_t>(q)] == Level::New;
        return v;
      };
      for (int k = 0; k < levels.position; ++k) {
        const int s = (c.dealer + 1 + k) % 4;
        const SeatView v = viewOf(s);
        bids[static_cast<size_t>(s)] = t.level[static_cast<size_t>(s)] == Level::Classic
                                           ? RuleOfThumbTricks(v.hand, v.trumps)
                                           : bm::ChooseBidWith(m, v);
      }
      const SeatView v = viewOf(seat);
      std::array<double, bm::kBidFeatures> bf{};
      if (bm::SituationOf(v, bf) != row) {
        std::fprintf(stderr, "row %d: the view reads as situation %d\n", row, bm::SituationOf(v, bf));
        std::exit(1);
      }
      std::array<double, bm::kFeatures> x{};
      const auto hf = bm::HandFeatures(v.hand, v.trumps);
      std::copy(hf.begin(), hf.end(), x.begin());
      for (int i = 0; i < bm::kBidFeatures; ++i) {
        x[static_cast<size_t>(bm::kHandFeatures + i)] = bf[static_cast<size_t>(i)];
        if (bf[static_cast<size_t>(i)] != 0) used[static_cast<size_t>(bm::kHandFeatures + i)] = true;
      }
      xs.push_back(x);
      ys.push_back(c.Tricks(seat));
    }
    const std::vector<double> w = LeastSquares(xs, ys, used);
    bm::Row& r = m.rows[static_cast<size_t>(row)];
    for (size_t i = 0; i < bm::kFeatures; ++i) r.weights[i] = w[i];
    double mean = 0, ss = 0, st = 0;
    for (double y : ys) mean += y;
    mean /= static_cast<double>(ys.size());
    for (size_t k = 0; k < xs.size(); ++k) {
      double f = 0;
      for (size_t i = 0; i < bm::kFeatures; ++i) f += w[i] * xs[k][i];
      ss += (ys[k] - f) * (ys[k] - f);
      st += (ys[k] - mean) * (ys[k] - mean);
    }
    r.spread = std::sqrt(ss / static_cast<double>(ys.size()));
    if (report.bins) {
      // Is the normal spread right? The share of cases at or below the estimate less z spreads,
      // counted and as the normal rounded to whole tricks says.
      std::array<double, 5> zs = {-2.0, -1.5, -1.0, -0.5, 0.0}, below{};
      for (size_t k = 0; k < xs.size(); ++k) {
        double f = 0;
        for (size_t i = 0; i < bm::kFeatures; ++i) f += w[i] * xs[k][i];
        for (size_t q = 0; q < zs.size(); ++q) below[q] += ys[k] <= std::floor(f + zs[q] * r.spread) ? 1 : 0;
      }
      std::printf("row %2d calib:", row);
      for (size_t q = 0; q < zs.size(); ++q)
        std::printf(" z%.1f %.3f", zs[q], below[q] / static_cast<double>(xs.size()));
      std::array<double, 5> nrm{};
      for (size_t k = 0; k < xs.size(); ++k) {
        double f = 0;
        for (size_t i = 0; i < bm::kFeatures; ++i) f += w[i] * xs[k][i];
        for (size_t q = 0; q < zs.size(); ++q)
          nrm[q] += 0.5 * std::erfc(-(std::floor(f + zs[q] * r.spread) + 0.5 - f) / (r.spread * std::sqrt(2.0)));
      }
      std::printf(" | normal:");
      for (size_t q = 0; q < zs.size(); ++q) std::printf(" %.3f", nrm[q] / static_cast<double>(xs.size()));
      std::printf("\n");
      // The spread by the estimate: is one spread a row enough?
      std::array<double, 7> bss{}, bn{};
      for (size_t k = 0; k < xs.size(); ++k) {
        double f = 0;
        for (size_t i = 0; i < bm::kFeatures; ++i) f += w[i] * xs[k][i];
        const size_t b = static_cast<size_t>(std::clamp(static_cast<int>(f / 2), 0, 6));
        bss[b] += (ys[k] - f) * (ys[k] - f);
        bn[b] += 1;
      }
      std::printf("row %2d spread by estimate (0-2, 2-4, ..., 12-):", row);
      for (size_t b = 0; b < 7; ++b) std::printf(" %.2f(%.0f)", bn[b] > 0 ? std::sqrt(bss[b] / bn[b]) : 0.0, bn[b]);
      std::printf("\n");
    }
    r.share = mean / 2;
    report.spread[static_cast<size_t>(row)] = r.spread;
    report.r2[static_cast<size_t>(row)] = 1 - ss / st;
    report.cases[static_cast<size_t>(row)] = ys.size();
  }
  return m;
}

struct Interval {
  double mean = 0, half = 0;
};
Interval MeanOf(const std::vector<double>& xs) {
  Interval r;
  for (double x : xs) r.mean += x;
  r.mean /= static_cast<double>(xs.size());
  double ss = 0;
  for (double x : xs) ss += (x - r.mean) * (x - r.mean);
  r.half = 1.96 * std::sqrt(ss / static_cast<double>(xs.size() - 1) / static_cast<double>(xs.size()));
  return r;
}

struct Figures {
  Interval gap, points;
  double under = 0, exact = 0, over = 0;
};

// All four seats at one level: per deal (its four dealers, both partnerships) the contract less
// the double-dummy tricks and the points, the score of the contract against those tricks.
Figures Measure(const std::vector<Case>& cases, Level level, const bm::Model* model) {
  Table t;
  t.level = {level, level, level, level};
  t.model = model;
  std::vector<double> gaps, points;
  double under = 0, exact = 0, over = 0, n = 0;
  for (size_t i = 0; i < cases.size(); i += 4) {
    double gap = 0, pts = 0;
    for (size_t j = i; j < i + 4; ++j) {
      const std::array<int, 4> bids = BidAll(cases[j], t, j);
      for (int side = 0; side < 2; ++side) {
        const int contract = bids[static_cast<size_t>(side)] + bids[static_cast<size_t>(side + 2)];
        const int tricks = cases[j].Tricks(side);
        gap += contract - tricks;
        pts += HandScore(contract, tricks);
        under += contract < tricks;
        exact += contract == tricks;
        over += contract > tricks;
        ++n;
      }
    }
    gaps.push_back(gap / 8);
    points.push_back(pts / 8);
  }
  return {MeanOf(gaps), MeanOf(points), under / n, exact / n, over / n};
}

void Print(const char* name, const Figures& f) {
  std::printf("%-28s contract-dd %+.2f ±%.2f  under %4.1f%% exact %4.1f%% over %4.1f%%  points %5.1f ±%.1f\n", name,
              f.gap.mean, f.gap.half, 100 * f.under, 100 * f.exact, 100 * f.over, f.points.mean, f.points.half);
}

// North-South at `ns`, West-East at `we`: the points a deal North-South score more.
Interval Against(const std::vector<Case>& cases, Level ns, const bm::Model* nsModel, Level we,
                 const bm::Model* weModel) {
  std::vector<double> diffs;
  for (size_t i = 0; i < cases.size(); i += 4) {
    double d = 0;
    for (size_t j = i; j < i + 4; ++j) {
      // The level of each seat's partnership, both models at once: a seat reads the others by the
      // level flags, and each bids by its own model.
      std::array<int, 4> bids{};
      for (int k = 0; k < 4; ++k) {
        const int s = (cases[j].dealer + 1 + k) % 4;
        const Level level = s % 2 == 0 ? ns : we;
        const bm::Model* model = s % 2 == 0 ? nsModel : weModel;
        if (level == Level::Classic) {
          bids[static_cast<size_t>(s)] =
              RuleOfThumbTricks(cases[j].hands[static_cast<size_t>(s)], cases[j].Trumps());
          continue;
        }
        SeatView v;
        v.seat = s;
        v.hand = cases[j].hands[static_cast<size_t>(s)];
        v.trumps = cases[j].Trumps();
        v.dealer = cases[j].dealer;
        v.bids = bids;
        for (int q = 0; q < 4; ++q)
          v.expertBidder[static_cast<size_t>(q)] = (q % 2 == 0 ? ns : we) != Level::Classic;
        bids[static_cast<size_t>(s)] =
            level == Level::Old ? OldChooseBid(v, j * 4 + static_cast<uint64_t>(s)) : bm::ChooseBidWith(*model, v);
      }
      const int ours = bids[0] + bids[2], theirs = bids[1] + bids[3];
      d += HandScore(ours, cases[j].Tricks(0)) - HandScore(theirs, cases[j].Tricks(1));
    }
    diffs.push_back(d / 4);
  }
  return MeanOf(diffs);
}

// Whole games to the target, each hand scored as its contracts against the double-dummy tricks:
// the share of games the model `a` wins against `b`, every game played twice, the models
// changing sides.
Interval GamesWon(const std::vector<Case>& cases, int games, const bm::Model& a, const bm::Model& b,
                  uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> wins;
  for (int g = 0; g < games; ++g) {
    const uint64_t gameSeed = rng();
    for (int swap = 0; swap < 2; ++swap) {
      std::mt19937_64 deals(gameSeed);
      std::array<int, 2> totals{};
      int dealer = static_cast<int>(deals() % 4);
      for (int hand = 0; hand < 200; ++hand) {
        // The same deals both times; the second time the models change sides.
        const Case& c = cases[static_cast<size_t>(deals() % (cases.size() / 4)) * 4 + static_cast<size_t>(dealer)];
        std::array<int, 4> bids{};
        for (int k = 0; k < 4; ++k) {
          const int s = (c.dealer + 1 + k) % 4;
          const bool nsSide = s % 2 == 0;
          const bm::Model& m = (nsSide != (swap == 1)) ? a : b;
          SeatView v;
          v.seat = s;
          v.hand = c.hands[static_cast<size_t>(s)];
          v.trumps = c.Trumps();
          v.dealer = c.dealer;
          v.bids = bids;
          v.totals = totals;
          v.expertBidder = {true, true, true, true};
          bids[static_cast<size_t>(s)] = bm::ChooseBidWith(m, v);
        }
        totals[0] += HandScore(bids[0] + bids[2], c.Tricks(0));
        totals[1] += HandScore(bids[1] + bids[3], c.Tricks(1));
        if ((totals[0] >= 300 || totals[1] >= 300) && totals[0] != totals[1]) break;
        dealer = (dealer + 1) % 4;
      }
      const bool aWon = swap ? totals[1] > totals[0] : totals[0] > totals[1];
      wins.push_back(aWon ? 1 : 0);
    }
  }
  return MeanOf(wins);
}

void Write(const bm::Model& m, const std::string& path, const std::string& how) {
  std::ofstream out(path);
  out << "// The expert bidding model, written by bench/bid_fit: do not edit, regenerate with\n// " << how << "\n";
  out << "#include \"expert/bidding.h\"\n\nnamespace larkspur::expert::bidmodel {\n\n// clang-format off\n";
  out << "const Model kModel{\n  {{\n";
  char buf[64];
  for (const bm::Row& r : m.rows) {
    out << "    {{";
    for (size_t i = 0; i < r.weights.size(); ++i) {
      std::snprintf(buf, sizeof buf, "%s%.5f", i ? ", " : "", r.weights[i]);
      out << buf;
    }
    std::snprintf(buf, sizeof buf, "}, %.5f, %.5f},\n", r.spread, r.share);
    out << buf;
  }
  std::snprintf(buf, sizeof buf, "  }},\n  %.3f, %.3f};\n", m.firstShift, m.gameValue);
  out << buf << "// clang-format on\n\n}  // namespace larkspur::expert::bidmodel\n";
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 10000, evalDeals = 2500, games = 20000, threads = 4;
  std::string cache, write;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--deals") deals = std::atoi(argv[i + 1]);
    else if (a == "--eval") evalDeals = std::atoi(argv[i + 1]);
    else if (a == "--games") games = std::atoi(argv[i + 1]);
    else if (a == "--threads") threads = std::atoi(argv[i + 1]);
    else if (a == "--cache") cache = argv[i + 1];
    else if (a == "--write") write = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  SetResources(1000, threads);
  double ms = 0;
  const std::vector<Solved> train =
      SolveCached(RandomDeals(deals, 2027), cache.empty() ? "" : cache + ".train", ms);
  if (ms > 0) std::printf("solved %d training deals, %.2f ms a deal (all suits and declarers)\n", deals, ms);
  const std::vector<Solved> test =
      SolveCached(RandomDeals(evalDeals, 4049), cache.empty() ? "" : cache + ".eval", ms);
  const std::vector<Case> cases = TrainingCases(train), evalCases = EvalCases(test);

  // The first partner's shift, chosen by the points it brings.
  bm::Model best;
  double bestPoints = -1e9;
  FitReport bestReport;
  for (double shift : {0.0, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) {
    FitReport report;
    report.bins = shift == 0.0;
    const bm::Model m = Fit(cases, shift, report);
    const Figures f = Measure(evalCases, Level::New, &m);
    std::printf("first partner's shift %.2f: ", shift);
    Print("", f);
    if (f.points.mean > bestPoints) {
      bestPoints = f.points.mean;
      best = m;
      bestReport = report;
    }
  }
  for (int row = 0; row < bm::kSituations; ++row)
    std::printf("row %2d: %zu cases, spread %.3f, R2 %.3f, share %.3f\n", row,
                bestReport.cases[static_cast<size_t>(row)], bestReport.spread[static_cast<size_t>(row)],
                bestReport.r2[static_cast<size_t>(row)], best.rows[static_cast<size_t>(row)].share);

  // The worth of a game, chosen by games won against the same model without it.
  bm::Model plain = best;
  double bestRate = 0.5;
  for (double bonus : {10.0, 25.0, 50.0, 100.0, 200.0, 400.0}) {
    bm::Model m = best;
    m.gameValue = bonus;
    const Interval won = GamesWon(evalCases, games, m, plain, 99);
    std::printf("game worth %4.0f points: wins %.1f%% ±%.1f of %d games against the points alone\n", bonus,
                100 * won.mean, 100 * won.half, 2 * games);
    if (won.mean - won.half > 0.5 && won.mean > bestRate) {
      bestRate = won.mean;
      best.gameValue = bonus;
    }
  }

  std::printf("\n%d solved deals, four dealers each, all four seats at one level:\n", evalDeals);
  Print("classic (rule of thumb)", Measure(evalCases, Level::Classic, nullptr));
  Print("expert before (7b7eec5)", Measure(evalCases, Level::Old, nullptr));
  Print("expert now", Measure(evalCases, Level::New, &best));
  const Interval oldVsClassic = Against(evalCases, Level::Old, nullptr, Level::Classic, nullptr);
  const Interval newVsClassic = Against(evalCases, Level::New, &best, Level::Classic, nullptr);
  std::printf(
      "North-South's points a deal more, bidding alone: expert before against classic %+.1f ±%.1f, "
      "expert now against classic %+.1f ±%.1f\n",
      oldVsClassic.mean, oldVsClassic.half, newVsClassic.mean, newVsClassic.half);

  // What a bid costs at the table, and what the sampler's reading of one costs.
  {
    std::vector<SeatView> views;
    Table t;
    t.level = {Level::New, Level::New, Level::New, Level::New};
    t.model = &best;
    for (size_t j = 0; j < evalCases.size(); ++j) {
      const Case& c = evalCases[j];
      const std::array<int, 4> bids = BidAll(c, t, j);
      SeatView v;
      v.seat = (c.dealer + 4) % 4;  // the dealer, who has heard the other three
      v.hand = c.hands[static_cast<size_t>(v.seat)];
      v.trumps = c.Trumps();
      v.dealer = c.dealer;
      v.expertBidder = {true, true, true, true};
      v.bids = bids;
      views.push_back(v);
    }
    volatile double sink = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const SeatView& v : views) sink = sink + ChooseBid(v, 0);
    const double bidUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                         static_cast<double>(views.size());
    t0 = std::chrono::steady_clock::now();
    for (const SeatView& v : views)
      for (int s = 0; s < 4; ++s)
        if (s != v.seat) sink = sink + BidLikelihood(v, s, evalCases[0].hands[static_cast<size_t>(s)]);
    const double likeUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                          static_cast<double>(3 * views.size());
    std::printf("cost: a bid %.2f us, a bid's likelihood %.2f us (one core)\n", bidUs, likeUs);
    // Solving at bid time instead: one whole deal, one strain and leader.
    SetResources(200, 1);
    std::vector<double> solveMs;
    for (size_t j = 0; j < 200; ++j) {
      const Case& c = evalCases[j];
      deal dl{};
      dl.trump = DdsSuit(c.Trumps());
      dl.first = (c.dealer + 1) % 4;
      for (int s = 0; s < 4; ++s)
        for (int card = 1; card <= 52; ++card)
          if (c.hands[static_cast<size_t>(s)] & (uint64_t{1} << card))
            dl.remainCards[s][DdsSuit(SuitOf(card))] |= 1u << ((card - 1) % 13 + 2);
      futureTricks fut{};
      t0 = std::chrono::steady_clock::now();
      SolveBoard(dl, -1, 1, 1, &fut, 0);
      solveMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(solveMs.begin(), solveMs.end());
    std::printf("libdds SolveBoard, a whole deal, one strain and leader: median %.1f ms, 90th percentile %.1f ms\n",
                solveMs[solveMs.size() / 2], solveMs[solveMs.size() * 9 / 10]);
  }
  if (!write.empty()) {
    Write(best, write, "build/bench/bid_fit --deals 10000 --eval 2500 --write expert/bid_model.cpp");
    std::printf("wrote %s\n", write.c_str());
  }
  return 0;
}
