// The real platform's waits, chance and sounds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <set>
#include <string>

#include "app/events.h"
#include "base/game_state.h"
#include "forms/forms.h"
#include "tests/qt/test_session.h"
#include "ui/qt/qt_platform.h"

namespace larkspur {
namespace {

// Checks a real QtPlatform directly, with no window: its waits, random draws, text measuring and
// sound calls. The fixture resets the session, makes its muted platform the global one and routes
// queued events to DispatchEvent, so a posted click shows up as a change in the shared game and
// form state. The sound test stands outside the fixture and builds its own unmuted platform.
class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetTestSession();
    SetPlatform(&qt_);
    qt_.SetEventHandler(DispatchEvent);
  }
  // The global pointer is cleared here because qt_ is destroyed with the fixture, after TearDown.
  void TearDown() override { SetPlatform(nullptr); }
  QtPlatform qt_{/*muted=*/true};
};

TEST_F(QtPlatformTest, AnEventQueuedByTheWindowWakesAWaitWithoutDeadline) {
  MFormDeluxe.Visible = true;
  // A zero timer fires only once Qt's event loop runs, so the post arrives inside the wait below,
  // not before it.
  QTimer::singleShot(0, [] { platform().Post(Simple(EventKind::DialogClick, 1)); });
  qt_.ProcessEvents(kNoDeadline);  // would block for ever if the post did not end the wait
  EXPECT_EQ(game.DialogAnswer, 1);
  EXPECT_FALSE(MFormDeluxe.Visible);
  EXPECT_FALSE(qt_.HasPendingEvents());
}

TEST_F(QtPlatformTest, AWaitWithNothingToDoReturnsAtItsDeadline) {
  // A deadline is an absolute Clock() reading, not a duration.
  const int64_t deadline = qt_.Clock() + 30;
  qt_.ProcessEvents(deadline);
  EXPECT_GE(qt_.Clock(), deadline);
}

TEST_F(QtPlatformTest, EventsAlreadyQueuedAreDispatchedWithoutWaiting) {
  MFormDeluxe.Visible = true;
  qt_.Post(Simple(EventKind::DialogClick, 2));
  qt_.ProcessEvents(kNoDeadline);
  EXPECT_EQ(game.DialogAnswer, 2);
}

TEST_F(QtPlatformTest, RandomDrawsStayInTheUnitIntervalAndRandomizeKeepsTheSequenceGoing) {
  std::set<double> seen;
  for (int i = 0; i < 2000; ++i) {
    // Randomize runs 20 times, at draws 0, 100 and so on to 1900; if it restarted the sequence,
    // values would repeat and the set would shrink.
    if (i % 100 == 0) qt_.Randomize();
    const double r = qt_.Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    seen.insert(r);
  }
  // Up to nine repeats among the 2000 draws are tolerated.
  EXPECT_GT(seen.size(), 1990u);
}

TEST_F(QtPlatformTest, WrappedHeightGrowsByWholeLines) {
  const FontSpec font = MFormDeluxe.Label2.Font;
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  const double one = qt_.WrappedTextHeight("Short.", font, 3375);
  const double many = qt_.WrappedTextHeight(words, font, 3375);
  EXPECT_GT(one, 0);
  EXPECT_EQ(std::fmod(one, 15.0), 0.0) << "whole pixels";
  EXPECT_GE(many, 5 * one) << "300 characters take at least five lines of 225 pixels";
}

TEST(QtPlatformSound, MissingOrPresentSoundsNeverStopTheGame) {
  QtPlatform qt;  // with sound, whatever audio the machine has (or has not)
  qt.record_sounds = true;
  qt.PlaySound("/nonexistent/Card.wav");
  qt.PlaySound(std::string(LARKSPUR_APP_DIR) + "/Card.wav");
  qt.PlaySound("/nonexistent/Card.wav");
  EXPECT_EQ(qt.sounds_played.size(), 3u);
  // Let the sound finish loading before the effect goes, or Qt leaks the half-read sample.
  QElapsedTimer waited;
  waited.start();
  while (qt.SoundsLoading() && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

}  // namespace
}  // namespace larkspur
