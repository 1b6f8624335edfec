// larkspur-selfplay --deal N: the run's first hand is deal N.
#include <gtest/gtest.h>

#include <string>

#include "core/deal_number.h"
#include "tools/selfplay_run.h"

namespace larkspur::selfplay {
namespace {

// The "deal" event's hands as the transcript writes them, from the numbered deal.
std::string DealEvent(const NumberedDeal& d) {
  std::string s = "\"dealer\":" + std::to_string(d.dealer);
  s += ",\"trumps\":";
  // Indexed by the dealer's seat, so a deal with dealer 2 is written as "dealer":2,"trumps":5.
  const int trumps[] = {6, 4, 5, 7};  // Hearts, Diamonds, Clubs, Spades as the deal passes round
  s += std::to_string(trumps[d.dealer]) + ",\"hands\":[";
  for (int seat = 0; seat < 4; ++seat) {
    if (seat) s += ',';
    s += '[';
    bool first = true;
    // Cards are numbered from 1, so element 0 of seats is never read. Walking the numbers upward
    // lists each hand in ascending order, and the comparison below depends on that order.
    for (int card = 1; card <= 52; ++card) {
      if (d.seats[static_cast<size_t>(card)] != seat) continue;
      if (!first) s += ',';
      first = false;
      s += std::to_string(card);
    }
    s += ']';
  }
  return s + "]}";
}

TEST(SelfPlayDealTest, TheFirstHandIsTheNumberedDealWhateverTheSeed) {
  const char* number = "98765432109876543210";
  // Twenty digits are more than 64 bits can hold, so the number stays text until ParseDealNumber
  // takes it. Both results are dereferenced unchecked, so the number must be a valid deal.
  const std::string expected = DealEvent(*DealOfNumber(*ParseDealNumber(number)));
  for (uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const char* argv[] = {"larkspur-selfplay", "--seed", seed == 1 ? "1" : "2", "--hands", "2", "--deal", number};
    Options o;
    bool bench = false, stats = false;
    std::string error;
    ASSERT_TRUE(ParseArgs(7, const_cast<char**>(argv), o, bench, stats, error)) << error;
    std::string out;
    const Result r = RunSelfPlay(o, [&out](std::string_view line) { out.append(line); });
    EXPECT_TRUE(r.errors.empty()) << r.errors;
    EXPECT_EQ(r.hands, 2);
    // The closing brace and newline in the pattern also require "deal" to be the last field of its
    // line.
    EXPECT_NE(out.find("\"deal\":\"98765432109876543210\"}\n"), std::string::npos) << "in the start line";
    const size_t first = out.find("{\"event\":\"deal\",\"game\":1,\"hand\":1,");
    ASSERT_NE(first, std::string::npos);
    // DealEvent leaves out the event, game and hand fields, so the comparison starts at "dealer"
    // and runs for the expected length.
    EXPECT_EQ(out.substr(out.find("\"dealer\"", first), expected.size()), expected);
    const size_t second = out.find("{\"event\":\"deal\",\"game\":1,\"hand\":2,");
    ASSERT_NE(second, std::string::npos);
    // This fails if the numbered deal were used for each hand instead of the first alone.
    EXPECT_NE(out.substr(out.find("\"dealer\"", second), expected.size()), expected) << "then the game deals on";
  }
}

TEST(SelfPlayDealTest, ANumberThatIsNoDealIsRefused) {
  // Zero, a trailing letter, a 30-digit number and a minus sign; the error must quote each as it
  // was typed.
  for (const char* bad : {"0", "12a", "214578951061955171356949760001", "-3"}) {
    SCOPED_TRACE(bad);
    const char* argv[] = {"larkspur-selfplay", "--deal", bad};
    Options o;
    bool bench = false, stats = false;
    std::string error;
    EXPECT_FALSE(ParseArgs(3, const_cast<char**>(argv), o, bench, stats, error));
    EXPECT_EQ(error, "bad deal number: " + std::string(bad));
  }
}

}  // namespace
}  // namespace larkspur::selfplay
