/*
 * Checks the shared game state as setup leaves it, the defaults of a fresh GameState, and how Trap
 * turns a thrown error into a message box. The deck tests read the global game after the fixture
 * has reset the session, installed a headless platform and run SetItUp. The other two tests do
 * without the fixture, and the trap test installs its own platform to capture the box.
 */
#include "base/game_state.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "base/errors.h"
#include "base/headless_platform.h"

namespace larkspur {
namespace {

class DeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSession();
    SetPlatform(&platform_);
    // Set ahead of SetItUp, since a test below expects PauseTime to be 150 once setup is done.
    game.NormalPause = 150;
    SetItUp();
  }
  // The platform is held by pointer and dies with the fixture, so it is unhooked first.
  void TearDown() override { SetPlatform(nullptr); }
  HeadlessPlatform platform_;
};

TEST_F(DeckTest, CardsFollowTheirBlocks) {
  struct Row {
    int index;
    int16_t suit;
    int16_t value;
    const char* name;
  };
  // Each suit fills 13 places in the order diamonds, clubs, hearts, spades, with values 2 to 14:
  // card 48 is the ninth from 40, so its value is 10.
  const Row rows[] = {
      {1, kDiamonds, 2, "Two of  Diamonds"}, {13, kDiamonds, 14, "Ace  of  Diamonds"},
      {14, kClubs, 2, "Two of  Clubs"},      {25, kClubs, 13, "King  of  Clubs"},
      {39, kHearts, 14, "Ace  of  Hearts"},  {40, kSpades, 2, "Two of  Spades"},
      {48, kSpades, 10, "Ten of  Spades"},   {52, kSpades, 14, "Ace  of  Spades"},
      {36, kHearts, 11, "Jack of  Hearts"},  {38, kHearts, 13, "King  of  Hearts"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const CardRec& c = game.Cards[r.index];
    EXPECT_EQ(c.Suit, r.suit);
    EXPECT_EQ(c.Value, r.value);
    EXPECT_EQ(c.CardName, r.name);
    EXPECT_EQ(c.CardName, c.ValueName + c.SuitName);
  }
}

TEST_F(DeckTest, EveryCardStartsOutOfTheHandsAndPauseIsNormal) {
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(game.Cards[i].Place, kNoHand) << i;
  EXPECT_EQ(game.PauseTime, 150);
}

TEST(GameStateTest, StartValuesAndWidths) {
  GameState g;
  EXPECT_EQ(g.Trumps, 0);
  EXPECT_EQ(g.TrickWinner, 0);
  EXPECT_EQ(g.GameOn, kNo);
  // Widths are checked at compile time, so a changed field type stops the build.
  static_assert(sizeof(g.PauseStart) == 4);
  static_assert(sizeof(g.PauseTime) == 2);
  static_assert(sizeof(g.Bids[0]) == 2);
}

TEST(TrapTest, ReportsTheProcedureNumberAndDescription) {
  HeadlessPlatform p;
  SetPlatform(&p);
  bool after = false;
  Trap("LoadThings", [&] {
    throw GameError(err::kFileNotFound, "File not found: SaveGame.dat");
    after = true;
  });
  ASSERT_EQ(p.message_boxes.size(), 1u);
  EXPECT_EQ(p.message_boxes[0].text,
            "Unexpected error in procedure: LoadThings\r\nError #53: File not found: SaveGame.dat");
  EXPECT_EQ(p.message_boxes[0].icon, MsgIcon::Critical);
  EXPECT_FALSE(after);
  SetPlatform(nullptr);
}

}  // namespace
}  // namespace larkspur
