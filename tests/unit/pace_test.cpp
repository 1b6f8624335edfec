#include "app/pace.h"

#include <map>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/spoken_news.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/play_card.h"
#include "core/trick_loop.h"
#include "flow_fixture.h"
#include "table/table.h"

namespace larkspur::flowtest {
namespace {

using Lengths = std::map<int64_t, int>;  // a wait's length: how many of them

// One whole hand from the menu to "Save and Exit", the human answering at once: every timed
// wait's length, and what the table shows while a finished trick is held.
class PaceTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    FrmMain.Visible = true;
    ResetSpokenNews();
    p.dialog_policy = [] { return MFormDeluxe.Label3.Caption == "   Scores" ? int16_t{1} : int16_t{0}; };
    p.on_wait = [this](int64_t deadline) {
      if (deadline != kNoDeadline) {
        waits.push_back(deadline - p.Now());
        return;
      }
      if (p.HasPendingEvents()) return;
      if (timing::trickHeld) return Held();
      if (FrmMain.FramBids.Visible) p.Post(BidClick(humanBid));
      else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) p.Post(CardClick(LowestLegal()));
    };
  }

  void PlayHand(timing::Pace pace) {
    ChoosePace(pace);
    NextDealer(1);
    p.Post(MenuEvent("MnuNew"));
    RunDriver();
    ASSERT_EQ(rec.hands, 1);
    ASSERT_NE(LatestHand(), nullptr);
    hand = *LatestHand();
  }

  // A trick held: all four of its cards still where they were played, its winner told, the
  // line saying what to do; then whatever the test goes on with.
  void Held() {
    ++holds;
    EXPECT_EQ(rec.tricks, game.TrickCount - 1) << "not swept yet";
    for (int16_t card : {game.FirstCard, game.SecondCard, game.ThirdCard, game.FourthCard}) {
      bool onItsSpot = false;
      for (const TableSpot& s : kPlayedCardSpots)
        onItsSpot |= FrmMain.Cds[card].Left == s.Left && FrmMain.Cds[card].Top == s.Top;
      EXPECT_TRUE(onItsSpot && FrmMain.Cds[card].Visible) << "card " << card;
    }
    EXPECT_NE(FrmMain.LblInfo.Caption.find(" won this trick and will now lead a card"), std::string::npos);
    EXPECT_TRUE(FrmMain.LblNote.Visible);
    EXPECT_EQ(FrmMain.LblNote.Caption, kGoOnLine);
    for (std::string& line : TakeSpokenNews()) spoken.push_back(std::move(line));
    heldAt.push_back(p.Now());
    for (const GameEvent& e : goOn) p.Post(e);
  }

  static Lengths Count(const std::vector<int64_t>& waits) {
    Lengths n;
    for (int64_t w : waits) ++n[w];
    return n;
  }

  std::vector<int64_t> waits;
  LoggedHand hand;
  int holds = 0;
  std::vector<int64_t> heldAt;
  std::vector<GameEvent> goOn;
  std::vector<std::string> spoken;
};

// The game's own pauses in one hand: the deal's two waits a card, the 150 after the player's
// card, each robot card's flash and sound and each trick's two sweep steps, 2.5 s after each bid.
const Lengths kOwnPauses = {{25, 104}, {150, 13}, {500, 2 * 39 + 2 * 13}, {2500, 4}};

// Normal takes exactly the game's own pauses; Fast takes the same ones, in the same order, each
// at two fifths of its length (the deal's steps at a frame), and plays the same hand.
TEST_F(PaceTest, NormalIsTheGamesOwnTimingAndFastTheSamePausesShortened) {
  PlayHand(timing::Pace::Normal);
  const std::vector<int64_t> normal = waits;
  const LoggedHand normalHand = hand;
  const int64_t normalTime = p.Now();
  EXPECT_EQ(Count(normal), kOwnPauses);
  EXPECT_EQ(holds, 0);

  // The same deal again, from the same start.
  TearDown();
  SetUp();
  rec = Recorder{};
  waits.clear();
  p.Reseed(1);
  p.SetClock(0);
  PlayHand(timing::Pace::Fast);
  EXPECT_EQ(hand, normalHand) << "the pace changes no card and no bid";
  ASSERT_EQ(waits.size(), normal.size());
  for (size_t i = 0; i < waits.size(); ++i)
    EXPECT_EQ(waits[i], timing::Paced(static_cast<int16_t>(normal[i]), timing::Pace::Fast)) << i;
  EXPECT_EQ(Count(waits), (Lengths{{17, 104}, {60, 13}, {200, 2 * 39 + 2 * 13}, {1000, 4}}));
  EXPECT_LT(p.Now(), normalTime / 2);
}

struct GoOnRow {
  const char* name;
  std::vector<GameEvent> events;  // posted at each hold
  int holds;                      // tricks held in the hand
  bool ownPauses = true;          // every pause the game's own length (the pace stays Relaxed)
};

class RelaxedTest : public PaceTest, public ::testing::WithParamInterface<GoOnRow> {};

// Relaxed keeps every pause of the game's and holds each finished trick until a key or a press
// on the table; the keys that ask for the state are answered and hold it still; choosing
// another pace lets it go. Nothing else moves while it waits, and the key that lets go is spent.
TEST_P(RelaxedTest, EachFinishedTrickWaitsForTheKeyOrPressThatLetsItGo) {
  goOn = GetParam().events;
  PlayHand(timing::Pace::Relaxed);
  EXPECT_EQ(holds, GetParam().holds);
  EXPECT_EQ(rec.tricks, 13);
  if (GetParam().ownPauses) {
    EXPECT_EQ(Count(waits), kOwnPauses);
  }
  EXPECT_FALSE(KeyFocus.markShown) << "the key that went on did nothing else";
  int told = 0;
  for (const std::string& line : spoken) told += line == kGoOnLine;
  EXPECT_EQ(told, 1) << "the line is spoken once a hand";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RelaxedTest,
    ::testing::Values(GoOnRow{"Enter", {KeyEvent(game_key::kEnter)}, 13}, GoOnRow{"ALetter", {KeyEvent('q')}, 13},
                      GoOnRow{"APressOnTheTable", {Simple(EventKind::TablePress)}, 13},
                      GoOnRow{"AnAskingKeyThenAPress", {KeyEvent('g'), Simple(EventKind::TablePress)}, 13},
                      GoOnRow{"NormalChosen", {MenuEvent("MnuNormal")}, 1},
                      GoOnRow{"FastChosen", {MenuEvent("MnuFast")}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An asking key while the trick is held is answered at once, and the trick stays.
TEST_F(PaceTest, AnAskingKeyIsAnsweredWhileTheTrickStays) {
  enum { Before, Asked, Answered } step = Before;
  p.on_wait = [this, &step, inner = p.on_wait](int64_t deadline) {
    if (deadline != kNoDeadline || !timing::trickHeld || p.HasPendingEvents() || step == Answered)
      return inner(deadline);
    if (step == Before) {
      (void)TakeSpokenNews();
      p.Post(KeyEvent('g'));
      step = Asked;
      return;
    }
    EXPECT_EQ(holds, 0) << "the same trick, still held";
    const std::vector<std::string> news = TakeSpokenNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].rfind("Score: your team ", 0), 0u) << news[0];
    step = Answered;
    p.Post(Simple(EventKind::TablePress));
  };
  goOn = {Simple(EventKind::TablePress)};
  PlayHand(timing::Pace::Relaxed);
  EXPECT_EQ(step, Answered);
  EXPECT_EQ(holds, 12) << "the other tricks";
}

struct SettingRow {
  const char* name;
  const char* text;
  timing::Pace pace;
};

class PaceSettingTest : public ::testing::TestWithParam<SettingRow> {};

// Each pace reads back as written; anything else the file may hold is the game's own pace.
TEST_P(PaceSettingTest, ReadsAsWritten) {
  EXPECT_EQ(PaceFromSetting(GetParam().text), GetParam().pace);
  const std::string name = GetParam().name;
  if (name != "Unknown" && name != "Empty") {
    EXPECT_EQ(PaceSetting(GetParam().pace), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PaceSettingTest,
                         ::testing::Values(SettingRow{"Relaxed", "relaxed", timing::Pace::Relaxed},
                                           SettingRow{"Normal", "normal", timing::Pace::Normal},
                                           SettingRow{"Fast", "fast", timing::Pace::Fast},
                                           SettingRow{"Unknown", "Fast!", timing::Pace::Normal},
                                           SettingRow{"Empty", "", timing::Pace::Normal}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace larkspur::flowtest

namespace larkspur::flowtest {
namespace {

struct CreditRow {
  const char* name;
  timing::Pace pace;
  int64_t waited;                // for a robot's thinking, before the pauses
  std::vector<int16_t> pauses;   // PauseTime of each
  std::vector<int64_t> lengths;  // how long each lasts
};

class ThinkingCreditTest : public PaceTest, public ::testing::WithParamInterface<CreditRow> {};

// What the game waited for a robot's thinking is taken off the pauses after it, each kept to a
// frame, so the thinking adds nothing until it outlasts them.
TEST_P(ThinkingCreditTest, TheWaitIsTakenOffThePausesAfterIt) {
  const CreditRow& r = GetParam();
  ChoosePace(r.pace);
  timing::thinkingWaited = r.waited;
  std::vector<int64_t> lengths;
  for (int16_t ms : r.pauses) {
    const int64_t before = p.Now();
    game.PauseTime = ms;
    Pause();
    lengths.push_back(p.Now() - before);
  }
  EXPECT_EQ(lengths, r.lengths);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ThinkingCreditTest,
    ::testing::Values(CreditRow{"NoneWaited", timing::Pace::Normal, 0, {500, 500}, {500, 500}},
                      CreditRow{"WithinTheFlash", timing::Pace::Normal, 300, {500, 500}, {200, 500}},
                      CreditRow{"IntoTheSound", timing::Pace::Normal, 700, {500, 500}, {17, 283}},
                      CreditRow{"OutlastingBoth", timing::Pace::Fast, 5000, {500, 500, 500}, {17, 17, 17}},
                      CreditRow{"AtFast", timing::Pace::Fast, 100, {500, 500}, {100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace larkspur::flowtest
