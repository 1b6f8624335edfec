/*
 * Checks the questions asked about a seat's hand during a trick: whether it can follow suit or
 * beat the lead, its lowest card, its longest suit, and whether a play is legal. The queries take
 * a seat, suit or card and read everything else from the shared game state, so hand, trick and
 * trumps must be set before the call. Rows of a table share that state, so each one sets up its
 * position anew.
 */
#include "core/trick_rules.h"

#include <gtest/gtest.h>

#include "hand_fixture.h"

namespace larkspur::test {
namespace {

class TrickRulesTest : public HandTest {};

// The query has a side effect: for a seat without the led suit it sets PauseTime to 150. A seat
// that can follow keeps the 500 set beforehand.
TEST_F(TrickRulesTest, HasStartSuitAndThePause) {
  Give(kNorth, {"2H", "AS"});
  Trick({"9D"});
  game.PauseTime = 500;
  EXPECT_EQ(HasStartSuitQuery(kNorth), kNo);
  EXPECT_EQ(game.PauseTime, 150);

  Give(kNorth, {"KD"});
  game.PauseTime = 500;
  EXPECT_EQ(HasStartSuitQuery(kNorth), kYes);
  EXPECT_EQ(game.PauseTime, 500);
}

struct BeatRow {
  const char* name;
  int16_t trumps;
  std::vector<std::string> trick;
  std::vector<std::string> hand;
  Flag beats;
};

// A seat that holds the led suit needs a higher card of it; a void seat needs a trump, and has no
// chance when trumps were led. Later cards don't count: in the last row the Ten beats the led Nine
// although an Ace and a trump are already down.
TEST_F(TrickRulesTest, BeatStartCard) {
  const BeatRow rows[] = {
      {"LedAceCannotBeBeaten", kSpades, {"AH"}, {"KH", "QH", "2S"}, kNo},
      {"HigherCardOfLedSuit", kSpades, {"QH"}, {"2H", "KH"}, kYes},
      {"OnlyLowerOfLedSuitTrumpDoesNotCount", kSpades, {"QH"}, {"JH", "AS"}, kNo},
      {"VoidWhenTrumpsLed", kSpades, {"5S"}, {"AH", "AD"}, kNo},
      {"VoidWithOneLowTrump", kSpades, {"AH"}, {"2S", "3D"}, kYes},
      {"VoidWithoutTrump", kSpades, {"5H"}, {"3D", "AC"}, kNo},
      {"ComparesWithTheLeadOnly", kSpades, {"9H", "AH", "3S"}, {"TH"}, kYes},
  };
  for (const BeatRow& r : rows) {
    SCOPED_TRACE(r.name);
    Everything(kPlayer);
    game.Trumps = r.trumps;
    Give(kEast, r.hand);
    Trick(r.trick);
    EXPECT_EQ(BeatStartCardQuery(kEast), r.beats);
  }
}

TEST_F(TrickRulesTest, CardGoneIncludesTheTrickInProgress) {
  Give(kEast, {"AD"});
  EXPECT_EQ(CardGoneQuery(kAce, kDiamonds), kNo);
  Trick({"AD"});
  EXPECT_EQ(CardGoneQuery(kAce, kDiamonds), kYes);
  EXPECT_EQ(CardGoneQuery(kKing, kDiamonds), kNo);
}

TEST_F(TrickRulesTest, LowestCardSuit) {
  Give(kNorth, {"5H", "2H", "9D", "4D"});
  // Cards are numbered by suit in blocks of 13, and 27 is the Two of Hearts. 0 means that the seat
  // has no card of the suit.
  EXPECT_EQ(LowestCardSuit(kHearts, kNorth), 27);
  EXPECT_EQ(LowestCardSuit(kDiamonds, kNorth), Card("4D"));
  Gone({"2H"});
  EXPECT_EQ(LowestCardSuit(kHearts, kNorth), Card("5H"));
  EXPECT_EQ(LowestCardSuit(kSpades, kNorth), 0);
}

struct MostRow {
  const char* name;
  std::vector<std::string> hand;
  int16_t suit;
};

// On equal length Diamonds come first and Spades last. An empty hand is a tie at zero, hence
// Diamonds.
TEST_F(TrickRulesTest, MostSuitCards) {
  const MostRow rows[] = {
      {"ClubsBeforeSpades", {"2C", "3C", "4C", "5C", "2S", "3S", "4S", "5S", "2D", "3D", "4D", "2H", "3H"}, kClubs},
      {"HeartsBeforeSpades", {"2H", "3H", "4H", "5H", "2S", "3S", "4S", "5S", "2D", "3C"}, kHearts},
      {"DiamondsWinTies", {"2D", "2C", "2H", "2S"}, kDiamonds},
      {"SpadesWhenLongest", {"2D", "2S", "3S"}, kSpades},
      {"EmptyHandGivesDiamonds", {}, kDiamonds},
  };
  for (const MostRow& r : rows) {
    SCOPED_TRACE(r.name);
    Everything(kPlayer);
    Give(kWest, r.hand);
    EXPECT_EQ(MostSuitCards(kWest), r.suit);
  }
}

struct LegalRow {
  const char* name;
  std::vector<std::string> hand;
  const char* card;
  bool leading;
  bool legal;
};

TEST_F(TrickRulesTest, FollowSuitRule) {
  const LegalRow rows[] = {
      {"LeadAnything", {"2H", "5S"}, "5S", true, true},
      {"FollowLedSuit", {"2H", "5S"}, "2H", false, true},
      {"MustFollowWhenHolding", {"2H", "5S"}, "5S", false, false},
      {"VoidPlaysAnything", {"3D", "5S"}, "5S", false, true},
      {"NotTheSeatsCard", {"2H"}, "3H", false, false},
      {"PlayedCardIsNotInHand", {"2H"}, "9H", true, false},
  };
  game.Trumps = kClubs;
  for (const LegalRow& r : rows) {
    SCOPED_TRACE(r.name);
    Everything(kWest);
    Trick({"9H"});
    Give(kPlayer, r.hand);
    game.PauseTime = 500;
    EXPECT_EQ(IsLegalPlay(kPlayer, Card(r.card), r.leading), r.legal);
    // Unlike HasStartSuitQuery, the legality check must leave the pause alone, even for the row
    // where the hand is void in Hearts.
    EXPECT_EQ(game.PauseTime, 500);
  }
  // 0 and 53 are the numbers just outside the deck.
  EXPECT_FALSE(IsLegalPlay(kPlayer, 0, true));
  EXPECT_FALSE(IsLegalPlay(kPlayer, 53, true));
}

TEST_F(TrickRulesTest, ErrorIsTrappedUnderTheQuerysName) {
  Give(kEast, {"2H"});
  // Card 99 does not exist, so comparing with the lead fails inside the query, which reports the
  // error and answers no.
  game.Trick.Record(1, kWest, 99, kHearts);
  EXPECT_EQ(BeatStartCardQuery(kEast), kNo);
  ASSERT_EQ(p.message_boxes.size(), 1u);
  EXPECT_EQ(p.message_boxes[0].text,
            "Unexpected error in procedure: BeatStartCardQuery\r\nError #9: Subscript out of range");
  EXPECT_EQ(p.message_boxes[0].icon, MsgIcon::Critical);
}

}  // namespace
}  // namespace larkspur::test
