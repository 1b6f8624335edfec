// A self-play transcript measured against the double-dummy limit: every card of every hand
// solved with all four hands open. Per partnership (and its robots' level): the contract
// against the tricks it could have taken, the tricks given away in the play (by trick and by
// place in the trick), the points a deal, and the leads of tricks 1-3 that cost a trick, with
// 95% intervals; beside them the limit, each side bidding its double-dummy count and making
// exactly that.
//   dd_review [--jobs N] transcript.jsonl
// The transcript is larkspur-selfplay's, e.g.
//   larkspur-selfplay --seed 1 --games 20 --ns expert --we expert --human robot > t.jsonl

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "expert/dd_solver.h"

using namespace larkspur::expert;

namespace {

// The value after `"key":` as a number.
bool Number(const std::string& line, const std::string& key, int& out) {
  const std::string k = "\"" + key + "\":";
  const size_t at = line.find(k);
  if (at == std::string::npos) return false;
  out = std::atoi(line.c_str() + at + k.size());
  return true;
}

std::string Text(const std::string& line, const std::string& key) {
  const std::string k = "\"" + key + "\":\"";
  const size_t at = line.find(k);
  if (at == std::string::npos) return "";
  const size_t end = line.find('"', at + k.size());
  return line.substr(at + k.size(), end - at - k.size());
}

struct Hand {
  std::string level[2] = {"classic", "classic"};  // North-South, West-East
  std::array<uint64_t, 4> hands{};
  int trumps = -1;
  std::array<int, 4> bids{};
  std::vector<std::pair<int, int>> plays;  // seat, card
  int score[2] = {0, 0};
  bool complete = false;
};

std::vector<Hand> Read(std::istream& in) {
  std::vector<Hand> out;
  std::string ns = "classic", we = "classic", line;
  Hand h;
  while (std::getline(in, line)) {
    const std::string event = Text(line, "event");
    if (event == "start") {
      ns = Text(line, "ns").empty() ? "classic" : Text(line, "ns");
      we = Text(line, "we").empty() ? "classic" : Text(line, "we");
    } else if (event == "deal") {
      h = Hand{};
      h.level[0] = ns;
      h.level[1] = we;
      Number(line, "trumps", h.trumps);
      const size_t at = line.find("\"hands\":[[");
      if (at == std::string::npos) continue;
      size_t i = at + 10;
      for (int seat = 0; seat < 4 && i < line.size(); ++seat) {
        while (i < line.size() && line[i] != ']') {
          if (std::isdigit(static_cast<unsigned char>(line[i]))) {
            const int c = std::atoi(line.c_str() + i);
            h.hands[static_cast<size_t>(seat)] |= uint64_t{1} << c;
            while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
          } else {
            ++i;
          }
        }
        i += 3;  // "],["
      }
    } else if (event == "bid") {
      int seat = 0, bid = 0;
      if (Number(line, "seat", seat) && Number(line, "bid", bid)) h.bids[static_cast<size_t>(seat & 3)] = bid;
    } else if (event == "play") {
      int seat = 0, card = 0;
      if (Number(line, "seat", seat) && Number(line, "card", card)) h.plays.push_back({seat, card});
    } else if (event == "hand") {
      Number(line, "our_score", h.score[0]);
      Number(line, "their_score", h.score[1]);
      h.complete = h.plays.size() == 52;
      if (h.complete) out.push_back(h);
    }
  }
  return out;
}

// One hand's measures, as a line of numbers (so that a worker process can hand it back).
struct Measures {
  int dd[2] = {0, 0};  // double-dummy tricks of each partnership from the first lead
  int bid[2] = {0, 0};
  int score[2] = {0, 0};
  std::array<std::array<int, 4>, 13> lost{};  // by trick, by place: tricks given away
  std::array<int, 2> lostBy{};                // by partnership
  std::array<int, 2> leads{}, costlyLeads{};  // tricks 1-3, by partnership
};

Measures Measure(const Hand& h) {
  Measures m;
  Position p;
  p.hands = h.hands;
  p.trumps = h.trumps;
  p.leader = h.plays.front().first;
  for (size_t i = 0; i < h.plays.size(); ++i) {
    const auto [seat, card] = h.plays[i];
    std::array<int8_t, 53> ns{};
    CardTricks(p, ns);
    const bool nsSide = IsNorthSouth(seat);
    const int left = 13 - static_cast<int>(i / 4);  // ns counts these, the trick in progress too
    int best = -1;
    for (int8_t v : ns)
      if (v >= 0) best = std::max<int>(best, nsSide ? v : left - v);
    const int got = nsSide ? ns[static_cast<size_t>(card)] : left - ns[static_cast<size_t>(card)];
    const int cost = best - got;
    if (i == 0) {
      const int nsBest = nsSide ? best : 13 - best;
      m.dd[0] = nsBest;
      m.dd[1] = 13 - nsBest;
    }
    const size_t trick = i / 4, place = i % 4;
    const size_t side = nsSide ? 0 : 1;
    m.lost[trick][place] += cost;
    m.lostBy[side] += cost;
    if (place == 0 && trick < 3) {
      ++m.leads[side];
      if (cost > 0) ++m.costlyLeads[side];
    }
    int won = 0;
    p = Play(p, card, won);
  }
  m.bid[0] = h.bids[0] + h.bids[2];
  m.bid[1] = h.bids[1] + h.bids[3];
  m.score[0] = h.score[0];
  m.score[1] = h.score[1];
  return m;
}

std::string Serialise(const Measures& m) {
  std::ostringstream o;
  o << m.dd[0] << ' ' << m.dd[1] << ' ' << m.bid[0] << ' ' << m.bid[1] << ' ' << m.score[0] << ' ' << m.score[1];
  for (const auto& t : m.lost)
    for (int x : t) o << ' ' << x;
  for (size_t s = 0; s < 2; ++s) o << ' ' << m.lostBy[s] << ' ' << m.leads[s] << ' ' << m.costlyLeads[s];
  return o.str();
}

Measures Parse(const std::string& line) {
  std::istringstream in(line);
  Measures m;
  in >> m.dd[0] >> m.dd[1] >> m.bid[0] >> m.bid[1] >> m.score[0] >> m.score[1];
  for (auto& t : m.lost)
    for (int& x : t) in >> x;
  for (size_t s = 0; s < 2; ++s) in >> m.lostBy[s] >> m.leads[s] >> m.costlyLeads[s];
  return m;
}

struct Stat {
  std::vector<double> xs;
  void Add(double x) { xs.push_back(x); }
  double Mean() const {
    double s = 0;
    for (double x : xs) s += x;
    return xs.empty() ? 0 : s / static_cast<double>(xs.size());
  }
  double Half() const {
    if (xs.size() < 2) return 0;
    const double mu = Mean();
    double ss = 0;
    for (double x : xs) ss += (x - mu) * (x - mu);
    return 1.96 * std::sqrt(ss / static_cast<double>(xs.size() - 1) / static_cast<double>(xs.size()));
  }
  std::string Show(double scale = 1, int digits = 2) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f ± %.*f", digits, scale * Mean(), digits, scale * Half());
    return buf;
  }
};

// Every hand measured, by `jobs` worker processes each taking every jobs-th hand.
std::vector<Measures> MeasureAll(const std::vector<Hand>& hands, int jobs) {
  std::vector<Measures> out(hands.size());
  std::vector<std::pair<pid_t, int>> workers;
  for (int j = 0; j < jobs; ++j) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      FILE* f = fdopen(fds[1], "w");
      for (size_t i = static_cast<size_t>(j); i < hands.size(); i += static_cast<size_t>(jobs))
        std::fprintf(f, "%zu %s\n", i, Serialise(Measure(hands[i])).c_str());
      std::fclose(f);
      _exit(0);
    }
    close(fds[1]);
    workers.push_back({pid, fds[0]});
  }
  for (auto [pid, fd] : workers) {
    FILE* f = fdopen(fd, "r");
    char* buf = nullptr;
    size_t cap = 0;
    while (getline(&buf, &cap, f) > 0) {
      const std::string line(buf);
      const size_t sp = line.find(' ');
      out[std::stoul(line.substr(0, sp))] = Parse(line.substr(sp + 1));
    }
    std::free(buf);
    std::fclose(f);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 1;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else file = a;
  }
  if (!OutsideSolverAvailable())
    std::fprintf(stderr, "dd_review: %s; our own search it is (slow)\n", OutsideSolverProblem().c_str());
  std::vector<Hand> hands;
  if (file.empty() || file == "-") {
    hands = Read(std::cin);
  } else {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "dd_review: cannot read %s\n", file.c_str());
      return 1;
    }
    hands = Read(in);
  }
  if (hands.empty()) {
    std::fprintf(stderr, "dd_review: no complete hand in the transcript\n");
    return 1;
  }
  const std::vector<Measures> ms = MeasureAll(hands, jobs);

  // One row of figures over the partnerships `take` picks (a hand, a side: 0 North-South).
  auto report = [&](const std::string& title, auto take) {
    Stat diff, under, exact, lost, points, limit, costly;
    int leads = 0;
    for (size_t i = 0; i < ms.size(); ++i)
      for (size_t s = 0; s < 2; ++s) {
        if (!take(i, s)) continue;
        const Measures& m = ms[i];
        const int d = m.bid[s] - m.dd[s];
        diff.Add(d);
        under.Add(d < 0 ? 1 : 0);
        exact.Add(d == 0 ? 1 : 0);
        lost.Add(m.lostBy[s]);
        points.Add(m.score[s]);
        limit.Add(10 * m.dd[s]);
        leads += m.leads[s];
        for (int k = 0; k < m.leads[s]; ++k) costly.Add(k < m.costlyLeads[s] ? 1 : 0);
      }
    std::printf("%s, %zu partnership deals\n", title.c_str(), diff.xs.size());
    std::printf("  %-46s %s\n", "contract minus double-dummy tricks", diff.Show().c_str());
    std::printf("  %-46s %s%%, exact %s%%\n", "  under", under.Show(100, 1).c_str(), exact.Show(100, 1).c_str());
    std::printf("  %-46s %s\n", "points a deal", points.Show(1, 1).c_str());
    std::printf("  %-46s %s\n", "limit: bid the double-dummy count, make it", limit.Show(1, 1).c_str());
    std::printf("  %-46s %s\n", "double-dummy tricks lost in play", lost.Show().c_str());
    std::printf("  %-46s %s%% of %d\n", "leads in tricks 1-3 costing a trick", costly.Show(100, 1).c_str(), leads);
  };
  // A side's level is each hand's own: in a duplicate transcript the levels swap sides halfway,
  // so a side is labelled by its level only where it kept one, and the figures are also given
  // by level.
  std::vector<std::string> levels;
  for (const Hand& h : hands)
    for (const std::string& l : h.level)
      if (std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
  auto levelsOf = [&](size_t side) {
    std::string out;
    for (const std::string& l : levels) {
      int n = 0;
      for (const Hand& h : hands) n += (side != 1 && h.level[0] == l) + (side != 0 && h.level[1] == l);
      if (n == 0) continue;
      if (!out.empty()) out += ", ";
      out += l;
    }
    return out;
  };
  std::printf("%zu deals\n", hands.size());
  std::printf("measures per partnership per deal, 95%% intervals\n");
  report("North-South (" + levelsOf(0) + ")", [](size_t, size_t s) { return s == 0; });
  report("West-East (" + levelsOf(1) + ")", [](size_t, size_t s) { return s == 1; });
  report("Both partnerships (" + levelsOf(2) + ")", [](size_t, size_t) { return true; });
  if (levels.size() > 1)
    for (const std::string& l : levels)
      report("Partnerships at " + l, [&](size_t i, size_t s) { return hands[i].level[s] == l; });
  std::printf("double-dummy tricks lost a deal, both partnerships, by trick and place in it:\n");
  std::printf("  %-6s %7s %7s %7s %7s %7s\n", "trick", "lead", "2nd", "3rd", "4th", "all");
  for (size_t t = 0; t < 13; ++t) {
    std::array<double, 5> sum{};
    for (const Measures& m : ms)
      for (size_t k = 0; k < 4; ++k) {
        sum[k] += m.lost[t][k];
        sum[4] += m.lost[t][k];
      }
    const double n = static_cast<double>(ms.size());
    std::printf("  %-6zu %7.3f %7.3f %7.3f %7.3f %7.3f\n", t + 1, sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n,
                sum[4] / n);
  }
  return 0;
}
