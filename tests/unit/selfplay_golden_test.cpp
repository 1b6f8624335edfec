// The seeded self-play transcript checked in as a golden master: any change in the deal, the
// bidding, the play or a text the game shows changes it. After an intended change, write it
// again with: larkspur-selfplay --seed 7 --hands 10 > tests/data/selfplay_seed7_hands10.jsonl
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/selfplay_run.h"

namespace larkspur::selfplay {
namespace {

// Joins the pieces exactly as the run hands them over. Nothing is added between them, so the
// newlines that Lines splits on are the run's own.
std::string Transcript(const Options& o, Result* result = nullptr) {
  std::string out;
  Result r = RunSelfPlay(o, [&out](std::string_view line) { out.append(line); });
  if (result) *result = r;
  return out;
}

// A newline at the end of the text adds no empty last line: "a\nb\n" gives two lines, not three.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Takes the text from the end of the key to the next quote, so a line opening {"event":"bid",
// gives bid. A line that opens otherwise gives an empty string, which the order test below turns
// into "?".
std::string EventOf(const std::string& line) {
  const std::string key = "{\"event\":\"";
  if (line.rfind(key, 0) != 0) return "";
  return line.substr(key.size(), line.find('"', key.size()) - key.size());
}

TEST(SelfPlayGoldenTest, SeedSevenTenHandsMatchTheCheckedInTranscript) {
  std::ifstream in(LARKSPUR_SOURCE_DIR "/tests/data/selfplay_seed7_hands10.jsonl", std::ios::binary);
  ASSERT_TRUE(in) << "missing fixture";
  const std::string expected((std::istreambuf_iterator<char>(in)), {});
  Options o;
  o.seed = 7;
  o.hands = 10;
  Result r;
  const std::string actual = Transcript(o, &r);
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  EXPECT_EQ(r.hands, 10);
  const auto want = Lines(expected), got = Lines(actual);
  // The sizes must agree first, or got[i] could run past its end. Comparing line by line then
  // stops at the first difference and names it, instead of printing two whole transcripts.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
}

TEST(SelfPlayGoldenTest, SameSeedSameTranscriptOtherSeedAnother) {
  Options o;
  o.seed = 11;
  o.hands = 3;
  // With a random human the player's own choices must also follow from the seed for the two runs
  // to agree.
  o.human = Human::Random;
  const std::string a = Transcript(o), b = Transcript(o);
  EXPECT_EQ(a, b);
  o.seed = 12;
  EXPECT_NE(Transcript(o), a);
}

// The order of events in a long run with a random human: each hand a deal, four bids, then
// 13 tricks of four plays, the hand, its dialog; a game's end after its "Game Over" dialog.
TEST(SelfPlayGoldenTest, EventsComeInTheGamesOrder) {
  Options o;
  o.seed = 5;
  o.games = 2;
  o.human = Human::Random;
  Result r;
  const auto lines = Lines(Transcript(o, &r));
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  EXPECT_EQ(r.games, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "{\"event\":\"start\",\"seed\":5,\"human\":\"random\"}");
  // One letter stands for each event after the start line, so letter 0 belongs to the transcript's
  // second line. That is why the messages below report pos + 2.
  std::string expectedPattern, actualPattern;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string e = EventOf(lines[i]);
    if (e == "deal") actualPattern += "D";
    else if (e == "bid") actualPattern += "b";
    else if (e == "play") actualPattern += "p";
    else if (e == "trick") actualPattern += "t";
    else if (e == "hand") actualPattern += "H";
    else if (e == "dialog")
      actualPattern += lines[i].find("\"title\":\"Game Over\"") != std::string::npos ? "O" : "S";
    else if (e == "game") actualPattern += "G";
    else actualPattern += "?";
  }
  // One hand is 71 letters: the deal, four bids, 13 times five for the tricks, and the closing H.
  const std::string hand = "Dbbbb" + [] {
    std::string s;
    for (int k = 0; k < 13; ++k) s += "ppppt";
    return s;
  }() + "H";
  // Rebuild the expected pattern from the hands and games actually played.
  size_t pos = 0;
  int games = 0;
  // Each pass consumes one whole hand and what follows it: S when the game goes on, OG when it
  // ends. An event out of place, or an unknown one shown as "?", stops the test at its position.
  while (pos < actualPattern.size()) {
    ASSERT_EQ(actualPattern.compare(pos, hand.size(), hand), 0) << "a hand at event " << pos + 2;
    pos += hand.size();
    // A hand may not be the last event, and the next line reads the letter after it.
    ASSERT_LT(pos, actualPattern.size());
    if (actualPattern[pos] == 'S') {
      ++pos;
    } else {
      ASSERT_EQ(actualPattern.compare(pos, 2, "OG"), 0) << "game over at event " << pos + 2;
      pos += 2;
      ++games;
    }
  }
  // The games counted from the events must agree with the two the run reported above.
  EXPECT_EQ(games, 2);
}

TEST(SelfPlayArgsTest, BadOptionsAreRefused) {
  // Covers values that are missing, malformed, negative or zero, --games together with --hands,
  // and unknown names. In the last three rows another option stands where the value belongs, and
  // it must not be taken as that value.
  const std::vector<std::vector<const char*>> rows = {
      {"--seed"},
      {"--seed", "x"},
      {"--seed", "-3"},
      {"--games", "0"},
      {"--hands", "2x"},
      {"--games", "2", "--hands", "3"},
      {"--human", "cat"},
      {"--what"},
      {"--data"},
      {"--data", "--bench"},
      {"--seed", "--games", "3"},
      {"--human", "--help"},
  };
  for (const auto& row : rows) {
    // ParseArgs expects the program name first, as main receives it, so each row is placed after
    // one.
    std::vector<char*> argv{const_cast<char*>("larkspur-selfplay")};
    for (const char* a : row) argv.push_back(const_cast<char*>(a));
    Options o;
    bool bench = false, stats = false;
    std::string error;
    EXPECT_FALSE(ParseArgs(static_cast<int>(argv.size()), argv.data(), o, bench, stats, error)) << row[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(SelfPlayArgsTest, GoodOptions) {
  const char* args[] = {"larkspur-selfplay", "--seed", "42", "--hands", "9", "--human", "random", "--bench"};
  Options o;
  bool bench = false, stats = false;
  std::string error;
  // The count of 8 includes the program name.
  ASSERT_TRUE(ParseArgs(8, const_cast<char**>(args), o, bench, stats, error)) << error;
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.hands, 9);
  EXPECT_EQ(o.human, Human::Random);
  EXPECT_TRUE(bench);
  EXPECT_FALSE(stats);
}

}  // namespace
}  // namespace larkspur::selfplay
