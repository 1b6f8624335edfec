/*
 * Drives the simulated platform on its own, without a hand in play, and checks the rounding, path
 * and data folder helpers along with it. The fixture registers the platform globally and gives it
 * the game's own dispatcher, so each test schedules or posts events, calls ProcessEvents and reads
 * the clock. A call returns after the event it handles, or at its deadline when nothing comes
 * first. Time is simulated: it moves only as far as a wait needs, so the expected values are
 * exact.
 */
#include "base/platform.h"
#include "app/events.h"
#include "app/menu_commands.h"
#include "app/session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/headless_platform.h"

namespace larkspur {
namespace {

// "&Save Game" does nothing, so dispatching it shows only in the clock and the queue.
const GameEvent kInert = MenuEvent("MnuSave");

// GoogleTest builds a new fixture for each test, so p_ starts every test with its clock at 0 and
// nothing queued.
class HeadlessClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSession();
    SetPlatform(&p_);
    p_.SetEventHandler(DispatchEvent);
  }
  // TearDown runs before p_ is destroyed, so the global platform pointer never outlives the object
  // it points to.
  void TearDown() override { SetPlatform(nullptr); }
  HeadlessPlatform p_;
};

// Kept at namespace scope because RecordEvent is a plain function with no captures. A test clears
// it before use.
std::vector<GameEvent> handled;
void RecordEvent(const GameEvent& e) { handled.push_back(e); }

// Whoever runs the game installs its handler; a platform without one fails at the first
// event pass, and no trap inside a hand mistakes that (or a wait that can never end) for a
// game error.
TEST(EventHandlerTest, TheInstalledHandlerTakesEveryEventAndNoneFailsLoudly) {
  HeadlessPlatform p;
  SetPlatform(&p);
  p.Post(BidClick(4));
  // The failed pass must not use up the event: only this one BidClick is posted, and the recorder
  // installed below still has to receive it.
  EXPECT_THROW(p.ProcessEvents(100), HarnessFault);

  handled.clear();
  p.SetEventHandler(RecordEvent);
  p.ProcessEvents(100);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].kind, EventKind::BidClick);
  EXPECT_EQ(handled[0].index, 4);

  // nothing scripted answers a wait for the human: the fault passes every trap
  bool trapped = true;
  // The assignment happens only if Trap returns, so `trapped` keeps its initial true when the
  // fault goes straight through.
  EXPECT_THROW(trapped = !Trap("PlayHumanCard", [&] { p.ProcessEvents(kNoDeadline); }), HarnessFault);
  EXPECT_TRUE(trapped);
  EXPECT_TRUE(p.message_boxes.empty());
  SetPlatform(nullptr);
}

TEST_F(HeadlessClockTest, WaitWithNothingDueRunsTheClockToTheDeadline) {
  EXPECT_EQ(p_.Now(), 0);
  p_.ProcessEvents(150);
  EXPECT_EQ(p_.Now(), 150);
  EXPECT_EQ(p_.TickCount(), 150);
  // Deadlines are points in time, not durations: from 150 this runs to 2650, not to 2800.
  p_.ProcessEvents(2650);
  EXPECT_EQ(p_.Now(), 2650);
  p_.ProcessEvents(100);  // a deadline already passed never turns the clock back
  EXPECT_EQ(p_.Now(), 2650);
}

TEST_F(HeadlessClockTest, ScheduledEventIsDispatchedAtItsTime) {
  p_.ScheduleAt(500, kInert);
  p_.ProcessEvents(1000);
  EXPECT_EQ(p_.Now(), 500);  // the clock jumped to the event, not to the deadline
  EXPECT_FALSE(p_.HasPendingEvents());
  p_.ProcessEvents(1000);
  EXPECT_EQ(p_.Now(), 1000);
  EXPECT_THROW(p_.ProcessEvents(kNoDeadline), HarnessFault);  // nothing left to come
}

TEST_F(HeadlessClockTest, EventAfterTheDeadlineWaitsForALaterCall) {
  p_.ScheduleAt(2000, kInert);
  p_.ProcessEvents(1000);
  EXPECT_EQ(p_.Now(), 1000);
  p_.ProcessEvents(5000);
  EXPECT_EQ(p_.Now(), 2000);
}

TEST_F(HeadlessClockTest, EventsComeInTimeOrderWhateverTheOrderOfScheduling) {
  p_.ScheduleAt(300, kInert);
  p_.ScheduleAt(100, kInert);
  // A wait without a deadline is fine while something is scheduled. Each call takes one event, so
  // the first stops at 100 and leaves 300 queued.
  p_.ProcessEvents(kNoDeadline);
  EXPECT_EQ(p_.Now(), 100);
  p_.ProcessEvents(kNoDeadline);
  EXPECT_EQ(p_.Now(), 300);
}

TEST_F(HeadlessClockTest, EventAlreadyDueLeavesTheClockWhereItIs) {
  p_.ProcessEvents(800);
  p_.ScheduleAt(200, kInert);
  p_.ProcessEvents(kNoDeadline);
  EXPECT_EQ(p_.Now(), 800);
}

TEST_F(HeadlessClockTest, PostedEventIsDispatchedWithoutWaiting) {
  p_.Post(kInert);
  EXPECT_TRUE(p_.HasPendingEvents());
  p_.ProcessEvents(1000);
  EXPECT_FALSE(p_.HasPendingEvents());
  EXPECT_EQ(p_.Now(), 0);
}

TEST_F(HeadlessClockTest, EndlessWaitAsksTheIdlePolicy) {
  int asked = 0;
  // Asked once the queue is empty and no deadline can end the wait. The event it returns is
  // dispatched in the same call, not left pending.
  p_.idle_policy = [&]() -> std::optional<GameEvent> {
    ++asked;
    return kInert;
  };
  p_.ProcessEvents(kNoDeadline);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(p_.HasPendingEvents());
  EXPECT_EQ(p_.Now(), 0);
}

TEST(RoundingTest, RoundHalfEven) {
  struct Row {
    double x;
    int16_t expected;
  };
  // Ties go to the even neighbour: 0.5 gives 0 and 1.5 gives 2. The range applies to the result,
  // so -32768.5 passes by rounding to -32768.
  const Row rows[] = {{0.5, 0},  {1.5, 2},         {2.5, 2},         {51.5, 52},        {26, 26},
                      {-0.5, 0}, {-1.5, -2},       {-2.5, -2},       {2.4999, 2},       {2.5001, 3},
                      {0.0, 0},  {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const Row& r : rows) EXPECT_EQ(RoundHalfEven(r.x), r.expected) << r.x;
}

TEST(RoundingTest, WholePartIsTheFloor) {
  struct Row {
    double x;
    int16_t expected;
  };
  const Row rows[] = {{2.7, 2},  {2.0, 2},    {-2.3, -3},       {-2.0, -2},
                      {-0.0, 0}, {0.9999, 0}, {32767.9, 32767}, {-32768, -32768}};
  for (const Row& r : rows) EXPECT_EQ(WholePart(r.x), r.expected) << r.x;
}

TEST(RoundingTest, ResultOutside16BitsIsAnOverflow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 32767.5 is a tie whose even neighbour is 32768, one too many for 16 bits; -32768.6 rounds to
  // -32769.
  for (double x : {32767.5, 40000.0, -32768.6, nan}) {
    try {
      RoundHalfEven(x);
      ADD_FAILURE() << x;
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), err::kOverflow) << x;
    }
  }
  // The floor of -32768.5 is -32769, so a value that RoundHalfEven accepts overflows here.
  for (double x : {32768.0, -32768.5, nan}) {
    try {
      WholePart(x);
      ADD_FAILURE() << x;
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), err::kOverflow) << x;
    }
  }
}

TEST(JoinPathTest, AddsASeparatorOnlyWhenNeeded) {
  struct Row {
    const char* folder;
    const char* expected;
  };
  // A trailing slash or backslash counts as a separator; where one is missing, a forward slash is
  // added even after a Windows folder.
  const Row rows[] = {
      {"/opt/larkspur", "/opt/larkspur/SaveGame.dat"},
      {"/opt/larkspur/", "/opt/larkspur/SaveGame.dat"},
      {"/", "/SaveGame.dat"},
      {"C:\\", "C:\\SaveGame.dat"},
      {"C:\\Games", "C:\\Games/SaveGame.dat"},
  };
  for (const Row& r : rows) EXPECT_EQ(JoinPath(r.folder, "SaveGame.dat"), r.expected) << r.folder;
}

TEST(HeadlessPlatformTest, DataPathFallsBackToTheProgramFolder) {
  HeadlessPlatform p;
  p.app_path = "/opt/larkspur";
  EXPECT_EQ(p.DataPath(), "/opt/larkspur");
  p.data_path = "/home/u/.local/share/larkspur";
  EXPECT_EQ(p.DataPath(), "/home/u/.local/share/larkspur");
}

}  // namespace
}  // namespace larkspur
