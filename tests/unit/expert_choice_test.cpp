// The expert's card in endings built by hand, each with the one right card and why. The seat's
// view shows the others' voids so that the cards it cannot see lie in as few ways as possible,
// and the right card is right in every one of them: the choice cannot depend on the guesses.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "expert/play.h"
#include "expert/solver.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

struct Ending {
  const char* name;
  const char* why;
  std::vector<std::vector<std::string>> hands;  // by seat (South, West, North, East), still held
  int trumps;
  int leader;
  std::vector<std::string> trick;  // already down, from the lead
  std::array<int, 4> bids;
  std::array<int, 4> won;
  std::string right;  // the card to play
  std::string wrong;  // offered as the rules of thumb's card: the search must overrule it
};

uint64_t Set(const std::vector<std::string>& codes) {
  uint64_t s = 0;
  for (int16_t c : Cards(codes)) s |= uint64_t{1} << c;
  return s;
}

// The ending turned `by` seats round the table: the same cards, every seat `by` places on.
Ending Turned(Ending e, int by) {
  Ending t = e;
  for (size_t s = 0; s < 4; ++s) {
    const size_t to = (s + static_cast<size_t>(by)) % 4;
    t.hands[to] = e.hands[s];
    t.bids[to] = e.bids[s];
    t.won[to] = e.won[s];
  }
  t.leader = (e.leader + by) % 4;
  return t;
}

// The view of the seat to play: its cards; every other seat void in each suit it no longer
// holds; the cards gone before the ending shared out among the seats to match their counts.
expert::SeatView ViewOf(const Ending& e) {
  expert::SeatView v;
  v.trumps = e.trumps;
  v.leader = e.leader;
  v.seat = (e.leader + static_cast<int>(e.trick.size())) % 4;
  v.bids = e.bids;
  v.tricksWon = e.won;
  uint64_t held = 0;
  for (const auto& h : e.hands) held |= Set(h);
  uint64_t gone = ((uint64_t{1} << 53) - 2) & ~held & ~Set(e.trick);
  for (size_t k = 0; k < e.trick.size(); ++k) v.trick.push_back(Card(e.trick[k]));
  for (size_t k = 0; k < e.trick.size(); ++k)
    v.played[static_cast<size_t>((e.leader + static_cast<int>(k)) % 4)] |= uint64_t{1} << Card(e.trick[k]);
  for (size_t s = 0; s < 4; ++s) {
    const uint64_t hand = Set(e.hands[s]);
    if (static_cast<int>(s) == v.seat) v.hand = hand;
    else
      for (int suit = 4; suit <= 7; ++suit)
        if (!(hand & expert::SuitMask(suit))) v.voids[s] |= static_cast<uint8_t>(1u << (suit - 4));
    while (std::popcount(v.played[s]) + std::popcount(hand) < 13) {
      const uint64_t c = gone & -gone;
      v.played[s] |= c;
      gone &= ~c;
    }
  }
  return v;
}

const std::vector<Ending>& Endings() {
  static const std::vector<Ending> endings = {
      {"TakeTheOvertrickWhenTheContractIsSafe",
       "North-South have made their contract; the king wins this trick, the two would lose it and "
       "the king would be ruffed at the last: the overtrick is a point",
       {{"KC", "2C"}, {"7H"}, {"4D"}, {"8S"}},
       kHearts,
       kWest,
       {"5C", "3C", "9C"},
       {2, 3, 2, 3},
       {3, 4, 3, 1},
       "KC",
       "2C"},
      {"DuckUnderPartnersKingToSinkThem",
       "West-East need one of the last two tricks; the ace over the partner's king wins nothing "
       "more and then the four loses to the nine, but the four under it keeps the ace over the "
       "nine when North leads the three",
       {{"AC", "4C"}, {"8D"}, {"3C"}, {"9C"}},
       kSpades,
       kWest,
       {"5C", "KC", "2C"},
       {2, 4, 2, 4},
       {2, 3, 2, 4},
       "4C",
       "AC"},
  };
  return endings;
}

TEST(ExpertChoiceTest, TheOneRightCardInHandMadeEndings) {
  for (const Ending& base : Endings())
    for (int by : {0, 3}) {  // South's view, then the same cards with East to play
      const Ending e = Turned(base, by);
      SCOPED_TRACE(std::string(e.name) + (by ? " (East's view)" : " (South's view)") + ": " + e.why);
      const expert::SeatView v = ViewOf(e);
      const expert::Decision d = expert::ChooseCard(v, 11, {}, Card(e.wrong));
      EXPECT_GT(d.samples, 0);
      EXPECT_EQ(d.card, Card(e.right));
    }
}

}  // namespace
}  // namespace larkspur::test
