#include <gtest/gtest.h>

#include "app_fixture.h"
#include "table/table.h"

namespace larkspur {
namespace {

class WaitTest : public testing::AppFixture {};

// The 32-bit tick count wraps after 24.8 days (and again as unsigned after 49.7): a pause
// that spans either wrap still ends after its time.
TEST_F(WaitTest, PauseEndsAcrossTheTickCountWrap) {
  for (int64_t start : {int64_t{0}, (int64_t{1} << 31) - 100, (int64_t{1} << 32) - 100, int64_t{1} << 40}) {
    SCOPED_TRACE(start);
    platform_.SetClock(start);
    game.PauseTime = 150;
    Pause();
    EXPECT_EQ(platform_.Now(), start + 150);
  }
}

TEST_F(WaitTest, ANonPositivePauseReturnsAtOnceAndPlayCardSoundWaitsAllTheSame) {
  game.PauseTime = 0;
  Pause();
  EXPECT_EQ(platform_.Now(), 0);
  game.PauseTime = 150;
  PlayCardSound();  // no Card.wav in the folder: the wait happens regardless
  EXPECT_EQ(platform_.Now(), 150);
  ASSERT_EQ(platform_.sounds.size(), 1u);
  EXPECT_EQ(platform_.sounds[0], dir_.string() + "/Card.wav");
}

TEST_F(WaitTest, FlashInfoShowsTheTextForItsTimeAndLeavesPauseTime) {
  FlashInfo("Card being played is  Ace  of  Spades", 500);
  EXPECT_EQ(platform_.Now(), 500);
  EXPECT_EQ(FrmMain.LblInfo.Caption, "Card being played is  Ace  of  Spades");
  EXPECT_FALSE(FrmMain.LblInfo.Visible);
  EXPECT_EQ(game.PauseTime, 500);
}

// A flash cut short by a new deal (New Game unwinds out of its wait) would leave the line
// hidden through the whole next deal and bidding: the table's reset shows it again.
TEST_F(WaitTest, ANewDealShowsTheInformationLineAgainAfterAFlashWasCutShort) {
  FrmMain.LblInfo.Visible = false;
  FrmMain.LblInfo.Caption = "Pat sorry, you must follow suit. Please try again";
  ClearTable();
  EXPECT_TRUE(FrmMain.LblInfo.Visible);
  EXPECT_EQ(FrmMain.LblInfo.Caption, "");
}

}  // namespace
}  // namespace larkspur
