#include "core/hand_review.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "expert/dd_solver.h"
#include "expert/play.h"
#include "tools/selfplay_run.h"

namespace larkspur::test {
namespace {

// A hand of the corpus (bench/review_corpus wrote it from libdds's play analysis) and what the
// analysis must find in it.
struct Solved {
  LoggedHand hand;
  HandAnalysis expected;
};

LoggedHand HandOf(const std::array<uint64_t, 4>& hands, int trumps, int leader, const std::vector<int>& cards) {
  LoggedHand h;
  for (int s = 0; s < 4; ++s)
    for (uint64_t r = hands[static_cast<size_t>(s)]; r; r &= r - 1)
      h.deal.seats[static_cast<size_t>(std::countr_zero(r))] = static_cast<int8_t>(s);
  h.deal.dealer = static_cast<int8_t>((leader + 3) % 4);
  h.trumps = static_cast<int16_t>(trumps);
  expert::Position p = DealtPosition(h);
  for (int c : cards) {
    h.plays.push_back({static_cast<int8_t>(expert::ToPlay(p)), static_cast<int8_t>(c)});
    int won = 0;
    p = expert::Play(p, c, won);
  }
  return h;
}

std::vector<Solved> Corpus() {
  std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/review_hands.txt");
  std::vector<Solved> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::array<uint64_t, 4> hands{};
    int trumps = 0, leader = 0, par = 0;
    std::string played, pair;
    for (auto& h : hands) f >> std::hex >> h;
    f >> std::dec >> trumps >> leader >> played >> par;
    std::vector<int> cards;
    std::istringstream t(played);
    for (std::string c; std::getline(t, c, ',');) cards.push_back(std::stoi(c));
    Solved s{HandOf(hands, trumps, leader, cards), {}};
    s.expected.parNorthSouth = static_cast<int8_t>(par);
    while (f >> pair) {
      const size_t colon = pair.find(':');
      CardAnalysis& c = s.expected.cards[static_cast<size_t>(s.expected.cardsDone++)];
      c.before = static_cast<int8_t>(std::stoi(pair.substr(0, colon)));
      c.after = static_cast<int8_t>(std::stoi(pair.substr(colon + 1)));
    }
    out.push_back(s);
  }
  return out;
}

std::string Show(const HandAnalysis& a) {
  std::string s = "par " + std::to_string(a.parNorthSouth) + ":";
  for (int i = 0; i < a.cardsDone; ++i)
    s += " " + std::to_string(a.cards[static_cast<size_t>(i)].before) + ":" +
         std::to_string(a.cards[static_cast<size_t>(i)].after);
  return s;
}

TEST(HandReviewTest, AgreesWithTheIndependentSolveOnTheCorpus) {
  // Every card of every hand: both solvers the review uses (libdds for the long positions,
  // ours for the last six tricks) against libdds's own play analysis, reached by another road.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  const std::vector<Solved> corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  for (size_t i = 0; i < corpus.size(); ++i) {
    ASSERT_EQ(corpus[i].expected.cardsDone, 52) << "corpus hand " << i + 1;
    const HandAnalysis a = AnalyseHand(corpus[i].hand);
    EXPECT_EQ(Show(a), Show(corpus[i].expected)) << "corpus hand " << i + 1;
    EXPECT_EQ(a, corpus[i].expected) << "corpus hand " << i + 1;
    // One card alone, as the self-play transcript asks for it, is the same.
    for (size_t k : {0u, 13u, 31u, 51u}) EXPECT_EQ(AnalyseCard(corpus[i].hand, k), a.cards[k]) << i + 1 << " " << k;
  }
}

// Each seat holds one suit, but East's spade ace and South's club deuce change places; clubs
// are trumps and West leads. With best play East-West take all thirteen (East ruffs, then draws
// the deuce). Every seat plays its highest card it may: East throws the spade ace on the heart
// lead (South could now ruff with the deuce and take a trick), and South throws the spade king
// instead of ruffing (the trick is lost again). No other card changes anything.
LoggedHand SwappedSuits() {
  std::array<uint64_t, 4> hands{};
  auto add = [&](int seat, int from, int to) {
    for (int c = from; c <= to; ++c) hands[static_cast<size_t>(seat)] |= uint64_t{1} << c;
  };
  add(0, 40, 51);  // South: spades to the king
  add(0, 14, 14);  // and the club deuce
  add(1, 27, 39);  // West: the hearts
  add(2, 1, 13);   // North: the diamonds
  add(3, 15, 26);  // East: the clubs from the three
  add(3, 52, 52);  // and the spade ace
  LoggedHand h = HandOf(hands, 5, 1, {});
  expert::Position p = DealtPosition(h);
  for (int k = 0; k < 52; ++k) {
    const int c = 63 - std::countl_zero(expert::LegalCards(p));
    h.plays.push_back({static_cast<int8_t>(expert::ToPlay(p)), static_cast<int8_t>(c)});
    int won = 0;
    p = expert::Play(p, c, won);
  }
  return h;
}

// What the analysis must find in it, worked out by hand.
void ExpectSwappedSuits(const HandAnalysis& a) {
  EXPECT_TRUE(a.Complete());
  EXPECT_EQ(a.parNorthSouth, 0);
  const LoggedHand h = SwappedSuits();
  for (size_t i = 0; i < 52; ++i) {
    const CardAnalysis& c = a.cards[i];
    if (i == 2) {
      EXPECT_EQ(c, (CardAnalysis{13, 12})) << "East's spade ace";
    } else if (i == 3) {
      EXPECT_EQ(c, (CardAnalysis{1, 0})) << "South's spade king";
    } else {
      const bool northSouth = expert::IsNorthSouth(h.plays[i].seat);
      EXPECT_EQ(c, (northSouth ? CardAnalysis{0, 0} : CardAnalysis{13, 13})) << "card " << i;
    }
  }
}

TEST(HandReviewTest, FindsTheCardsThatCostATrick) {
  const HandAnalysis a = AnalyseHand(SwappedSuits());
  ExpectSwappedSuits(a);
  EXPECT_EQ(a.cards[2].Cost(), 1);
  EXPECT_EQ(a.cards[3].Cost(), 1);
}

TEST(HandReviewTest, ARecordNotPlayedByTheRulesIsAnalysedUpToTheFault) {
  // A log out of step with its deal (a card the seat never held, a seat out of turn, a deal
  // short of cards) must not be reviewed as if it were a hand: the analysis stops before it.
  struct Case {
    const char* name;
    std::function<void(LoggedHand&)> spoil;
    int cardsDone;
    int par;
  };
  const Case cases[] = {
      {"a card of another seat", [](LoggedHand& h) { h.plays[5].card = h.plays[6].card; }, 5, 0},
      {"a seat out of turn",
       [](LoggedHand& h) { h.plays[14].seat = static_cast<int8_t>((h.plays[14].seat + 1) % 4); }, 14, 0},
      {"a revoke", [](LoggedHand& h) { h.plays[9].card = 40; }, 9, 0},  // South's spade deuce on a club lead
      {"a deal short of a card", [](LoggedHand& h) { h.deal.seats[52] = 9; }, 0, -1},
      {"no card played yet", [](LoggedHand& h) { h.plays.clear(); }, 0, 0},
  };
  const HandAnalysis whole = AnalyseHand(SwappedSuits());
  for (const Case& c : cases) {
    LoggedHand h = SwappedSuits();
    c.spoil(h);
    const HandAnalysis a = AnalyseHand(h);
    EXPECT_EQ(a.cardsDone, c.cardsDone) << c.name;
    EXPECT_EQ(a.parNorthSouth, c.par) << c.name;
    for (size_t i = 0; i < 52; ++i)
      EXPECT_EQ(a.cards[i], i < static_cast<size_t>(c.cardsDone) ? whole.cards[i] : CardAnalysis{})
          << c.name << " " << i;
  }
}

TEST(HandReviewTest, StoppingMidwayKeepsWhatWasFound) {
  // The window closes while the analysis runs: the thread ends after the card in hand, and the
  // cards analysed so far stay, the rest unknown.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  const Solved s = Corpus().front();
  BackgroundAnalysis b;
  std::mutex m;
  std::condition_variable cv;
  int calls = 0;
  b.Start(s.hand, [&] {
    std::unique_lock lock(m);
    if (++calls == 5) {
      cv.notify_all();
      cv.wait(lock, [&] { return b.Stopping(); });  // Stop asked: no card more
    }
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return calls >= 5; });
  }
  std::thread stopper([&] { b.Stop(); });
  while (!b.Stopping() && b.Running()) std::this_thread::yield();
  {
    std::lock_guard lock(m);  // the waiting card sees the stop, or is asleep to be woken
  }
  cv.notify_all();
  stopper.join();
  EXPECT_FALSE(b.Running());
  const HandAnalysis a = b.Snapshot();
  EXPECT_EQ(a.cardsDone, 5);
  EXPECT_EQ(a.parNorthSouth, s.expected.parNorthSouth);
  for (size_t i = 0; i < 52; ++i) EXPECT_EQ(a.cards[i], i < 5 ? s.expected.cards[i] : CardAnalysis{}) << i;

  // Started again, it runs to the end.
  std::atomic<int> progress{0};
  b.Start(s.hand, [&] { ++progress; });
  while (b.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  b.Stop();
  EXPECT_EQ(b.Snapshot(), s.expected);
  EXPECT_EQ(progress, 53);  // after each card, and at the end
}

// What `seat`, to play card `index` of the hand, knows at the table.
expert::SeatView ViewAt(const LoggedHand& h, size_t index) {
  expert::SeatView v;
  expert::Position p = DealtPosition(h);
  for (size_t i = 0; i < index; ++i) {
    const LoggedPlay play = h.plays[i];
    v.played[static_cast<size_t>(play.seat)] |= uint64_t{1} << play.card;
    if (p.played > 0 && expert::SuitOf(play.card) != expert::SuitOf(p.trick[0]))
      v.voids[static_cast<size_t>(play.seat)] |= static_cast<uint8_t>(1u << (expert::SuitOf(p.trick[0]) - 4));
    int nsWon = 0;
    const bool settles = p.played == 3;
    p = expert::Play(p, play.card, nsWon);
    if (settles) ++v.tricksWon[static_cast<size_t>(p.leader)];
  }
  v.seat = expert::ToPlay(p);
  v.hand = p.hands[static_cast<size_t>(v.seat)];
  v.trumps = h.trumps;
  v.leader = p.leader;
  for (int k = 0; k < p.played; ++k) v.trick.push_back(p.trick[static_cast<size_t>(k)]);
  v.dealer = h.deal.dealer;
  return v;
}

TEST(HandReviewTest, TheExpertsWorkIsTheSameBesideAReview) {
  // libdds goes on from its last deal when the next looks like it, so its node counts depend
  // on what it solved before: a review solved between two of the game's calls must leave the
  // game's counts (and the Expert's choices limited by them) as they were.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  const std::vector<Solved> corpus = Corpus();
  const LoggedHand& h = corpus[2].hand;
  expert::Position first = DealtPosition(h), second;
  int won = 0;
  for (size_t i = 0; i < 4; ++i) first = expert::Play(first, h.plays[i].card, won);
  second = expert::Play(first, h.plays[4].card, won);
  auto secondNodes = [&](bool reviewBetween) {
    std::array<int8_t, 53> ns{};
    uint64_t nodes = 0;
    expert::ForgetOutsideTable();
    expert::CardTricks(first, ns, &nodes);
    if (reviewBetween) AnalyseCard(corpus[3].hand, 0);
    expert::CardTricks(second, ns, &nodes);
    return nodes;
  };
  EXPECT_EQ(secondNodes(true), secondNodes(false));

  // And at the same time, on two threads: the analysis is the one found alone, the Expert's
  // decision the same to the node.
  const expert::SeatView view = ViewAt(corpus[1].hand, 4);
  const expert::Budget budget;
  const expert::Decision alone = expert::ChooseCard(view, 7, budget, 0);
  ASSERT_GT(alone.samples, 0);
  BackgroundAnalysis b;
  for (size_t i = 0; i < 3; ++i) {
    b.Start(corpus[i].hand);
    const expert::Decision beside = expert::ChooseCard(view, 7, budget, 0);
    EXPECT_EQ(beside.card, alone.card) << i;
    EXPECT_EQ(beside.nodes, alone.nodes) << i;
    EXPECT_EQ(beside.means, alone.means) << i;
    while (b.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(b.Snapshot(), corpus[i].expected) << i;
  }
}

// The whole number after `"key":` in a transcript line; -99 when it is not there.
int Field(const std::string& line, const std::string& key) {
  const std::string k = "\"" + key + "\":";
  const size_t at = line.find(k);
  return at == std::string::npos ? -99 : std::atoi(line.c_str() + at + k.size());
}

TEST(SelfPlayReviewTest, EachCardCarriesItsSidesTricksBeforeAndAfter) {
  // --review adds the two numbers to each card and changes nothing else (the Expert's play
  // included); they chain from card to card, and after the last card they are the tricks the
  // side made.
  if (!expert::OutsideSolverAvailable()) GTEST_SKIP() << expert::OutsideSolverProblem();
  selfplay::Options o;
  const char* args[] = {"larkspur-selfplay", "--seed", "4", "--hands", "1", "--ns", "expert"};
  bool bench = false, stats = false;
  std::string error;
  ASSERT_TRUE(selfplay::ParseArgs(7, const_cast<char**>(args), o, bench, stats, error)) << error;
  EXPECT_FALSE(o.review);
  auto transcript = [&] {
    std::string out;
    selfplay::RunSelfPlay(o, [&out](std::string_view line) { out.append(line); });
    return out;
  };
  const std::string plain = transcript();
  const char* withReview[] = {"larkspur-selfplay", "--review"};
  ASSERT_TRUE(selfplay::ParseArgs(2, const_cast<char**>(withReview), o, bench, stats, error)) << error;
  ASSERT_TRUE(o.review);
  const std::string reviewed = transcript();

  std::istringstream in(reviewed);
  std::string stripped, line;
  std::vector<std::array<int, 3>> plays;  // seat, North-South's tricks before, after
  int nsMade = -1;
  while (std::getline(in, line)) {
    if (line.find("\"event\":\"play\"") != std::string::npos) {
      const size_t at = line.find(",\"dd_before\":");
      ASSERT_NE(at, std::string::npos) << line;
      const int seat = Field(line, "seat"), before = Field(line, "dd_before"), after = Field(line, "dd_after");
      EXPECT_GE(before, after) << line;
      EXPECT_GE(after, 0) << line;
      const bool ns = seat % 2 == 0;
      plays.push_back({seat, ns ? before : 13 - before, ns ? after : 13 - after});
      line = line.substr(0, at) + "}";
    }
    if (line.find("\"event\":\"hand\"") != std::string::npos) nsMade = Field(line, "our_made");
    stripped += line + "\n";
  }
  EXPECT_EQ(stripped, plain);
  ASSERT_EQ(plays.size(), 52u);
  for (size_t i = 0; i + 1 < plays.size(); ++i) EXPECT_EQ(plays[i][2], plays[i + 1][1]) << "card " << i;
  EXPECT_EQ(plays.back()[2], nsMade);
}

bool ToldMissing() {
  const char* name = std::getenv("LARKSPUR_DDS_LIBRARY");
  return name && std::string(name).find("missing") != std::string::npos;
}

TEST(WithoutSolverReviewTest, TheReviewWorksWithOurOwnSearch) {
  // Without libdds the review is still there (our own search, slower, in the background), and
  // finds the same; a stop is honoured within a card too.
  if (!ToldMissing()) GTEST_SKIP() << "runs where the library is missing";
  ASSERT_FALSE(expert::OutsideSolverAvailable());
  // In slices of a few nodes too: each count goes on over many slices and still finds the same.
  for (const uint64_t slice : {reviewSliceNodes, uint64_t{2}}) {
    const uint64_t before = reviewSliceNodes;
    reviewSliceNodes = slice;
    BackgroundAnalysis b;
    b.Start(SwappedSuits());
    while (b.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    reviewSliceNodes = before;
    SCOPED_TRACE(slice);
    ExpectSwappedSuits(b.Snapshot());
  }
}

}  // namespace
}  // namespace larkspur::test
