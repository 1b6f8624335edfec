/*
 * Pins down, row by row, which card a classic robot picks in each place of a trick and when it
 * takes its partner to be winning. RunChoices turns a row into shared game state, and the number
 * of cards already down decides which Choose... function answers. The partner tests need only
 * trumps and a trick, as those functions take no seat. At the end the Play... routines are run in
 * full, to show that the choice is recorded and that an error inside it is trapped.
 */
#include "core/robots.h"

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

class RobotsTest : public HandTest {
 protected:
  // The tables are all judged from this one seat; what differs between rows is its hand and its
  // place in the trick.
  static constexpr int16_t kSeat = kNorth;
};

// One robot's choice: its hand, the cards gone in earlier tricks, the cards already on the
// table in this trick (which fix its position), and the card it must pick.
struct ChoiceRow {
  const char* name;
  int16_t trumps;
  std::vector<std::string> hand;
  std::vector<std::string> gone;
  // In the order played. Its length is the position minus one, so two cards put the robot in third
  // place.
  std::vector<std::string> trick;
  const char* expected;
};

// Three cards or more on the table mean fourth place.
int16_t Choose(int16_t seat, size_t onTable) {
  switch (onTable) {
    case 0: return ChooseFirstCard(seat);
    case 1: return ChooseSecondCard(seat);
    case 2: return ChooseThirdCard(seat);
    default: return ChooseFourthCard(seat);
  }
}

void RunChoices(const std::vector<ChoiceRow>& rows, int16_t seat) {
  for (const ChoiceRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Every card starts with the human, so one that a row does not name counts as still out. That
    // is why KD is held back in KingHeldWhileAceIsOut: AD is not listed as gone.
    for (int i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = kPlayer;
    game.Trumps = r.trumps;
    // Comes after the reset above, which would otherwise take the cards back from the seat.
    Give(seat, r.hand);
    Gone(r.gone);
    Trick(r.trick);
    const int16_t chosen = Choose(seat, r.trick.size());
    // Card number 0 means that no card was chosen, so it is not looked up for a name.
    EXPECT_EQ(chosen, Card(r.expected)) << "chose " << (chosen ? game.Cards[chosen].CardName : "nothing");
  }
}

// The order of preference is a plain ace, the trump ace, a king whose ace is gone, a queen with
// ace and king gone, a jack with all three gone, and then the lowest card of the longest suit.
// Rank comes before suit: with AD, KD and AS gone, both QD and KS would hold, and KS is led.
TEST_F(RobotsTest, Lead) {
  // Equal candidates go by suit, so AC comes before AH and KD before KH. In the tie for length,
  // diamonds, clubs and spades-free hearts are not alike: diamonds and clubs have three cards
  // each, hearts two, and the lowest diamond, 5D, is led. Trumps are not left out of the count, as
  // 4C with clubs as trumps shows.
  RunChoices(
      {
          {"PlainAceBeforeTrumpAce", kHearts, {"AH", "AC", "5D"}, {}, {}, "AC"},
          {"PlainAcesInSuitOrder", kSpades, {"AH", "AC", "AS"}, {}, {}, "AC"},
          {"TrumpAceBeforeKings", kHearts, {"AH", "KD", "2C"}, {"AD"}, {}, "AH"},
          {"TrumpKingWhenItsAceIsGone", kSpades, {"KS", "3D", "4D"}, {"AS"}, {}, "KS"},
          {"KingHeldWhileAceIsOut", kSpades, {"KD", "2D", "3D", "4C"}, {}, {}, "2D"},
          {"KingsBeforeQueens", kClubs, {"QD", "KS", "2H"}, {"AD", "KD", "AS"}, {}, "KS"},
          {"KingsInSuitOrder", kClubs, {"KH", "KD"}, {"AD", "AH"}, {}, "KD"},
          {"QueenWaitsForTheKing", kClubs, {"QD", "2C", "3C", "4C"}, {"AD"}, {}, "2C"},
          {"QueenWhenAceAndKingGone", kClubs, {"QD", "2C", "3C"}, {"AD", "KD"}, {}, "QD"},
          {"JackWaitsForTheQueen", kClubs, {"JH", "2C", "3C"}, {"AH", "KH"}, {}, "2C"},
          {"JackWhenHonoursGone", kClubs, {"JH", "2C", "3C"}, {"AH", "KH", "QH"}, {}, "JH"},
          {"LowFromLengthTieGoesToDiamonds",
           kSpades,
           {"5D", "7D", "9D", "4C", "6C", "8C", "3H", "TH", "2S"},
           {},
           {},
           "5D"},
          {"LongestSuitMayBeTrumps", kClubs, {"4C", "6C", "8C", "5D"}, {}, {}, "4C"},
      },
      kSeat);
}

// A robot that can follow plays its cheapest card above the lead: KH, not AH, over QH. If nothing
// beats the lead, or an ace was led, it plays low and saves the rest.
TEST_F(RobotsTest, SecondPlace) {
  // Without the suit led it trumps with its lowest trump, 4S before 9S. If it has no trump it
  // throws the lowest card of its longest suit; with two diamonds and two clubs the tie goes to
  // diamonds, so 2D.
  RunChoices(
      {
          {"BeatsTheLeadCheaply", kSpades, {"TH", "KH", "AH"}, {}, {"QH"}, "KH"},
          {"LedAcePlaysLow", kSpades, {"KH", "2H"}, {}, {"AH"}, "2H"},
          {"CannotBeatPlaysLow", kSpades, {"QH", "3H", "AS"}, {}, {"KH"}, "3H"},
          {"VoidTrumpsWithLowestTrump", kSpades, {"9S", "4S", "AD"}, {}, {"3H"}, "4S"},
          {"VoidInLedTrumpsThrows", kSpades, {"2D", "3D", "4C", "5C"}, {}, {"5S"}, "2D"},
          {"VoidWithoutTrumpThrowsFromLength", kSpades, {"2C", "3C", "4D"}, {}, {"5H"}, "2C"},
      },
      kSeat);
}

// Here the partner led and an opponent played second. The robot plays low while the partner is
// winning, and also when the second card trumped or was the ace of the suit led; otherwise it
// takes the cheapest card that beats the second, JH over TH.
TEST_F(RobotsTest, ThirdPlace) {
  // A robot void in the suit uses a trump only over an opponent's trump: on 9H and 8S it plays JS,
  // since 5S is too low. When the second player followed suit it throws 2D and keeps its 5S. A
  // lone 5S under the 8S is still played, because a throw takes whatever the hand has.
  RunChoices(
      {
          {"PartnerLedAcePlaysLow", kSpades, {"KH", "3H"}, {}, {"AH", "2H"}, "3H"},
          {"PartnerWinningPlaysLow", kSpades, {"AH", "3H"}, {}, {"KH", "2H"}, "3H"},
          {"SecondTrumpedPlaysLow", kSpades, {"AH", "3H"}, {}, {"9H", "2S"}, "3H"},
          {"SecondsAceOfLedSuitPlaysLow", kSpades, {"QH", "3H"}, {}, {"KH", "AH"}, "3H"},
          {"BeatsSecondCheaply", kSpades, {"JH", "AH", "2H"}, {}, {"5H", "TH"}, "JH"},
          {"CannotBeatSecondPlaysLow", kSpades, {"JH", "2H"}, {}, {"5H", "QH"}, "2H"},
          {"OverTrumpsWhenTrumpsLed", kSpades, {"TS", "2S"}, {}, {"5S", "9S"}, "TS"},
          {"VoidPartnerWinningThrows", kSpades, {"5S", "2D", "3D"}, {}, {"KH", "2H"}, "2D"},
          {"VoidNeverTrumpsAFollowedTrick", kSpades, {"5S", "2D", "3D"}, {}, {"5H", "TH"}, "2D"},
          {"VoidOverTrumps", kSpades, {"5S", "JS", "2D", "3D", "4D"}, {}, {"9H", "8S"}, "JS"},
          {"VoidOnlyLowerTrumpThrows", kSpades, {"5S", "2D", "3D"}, {}, {"9H", "8S"}, "2D"},
          {"VoidThrowMayBeTheLowTrump", kSpades, {"5S"}, {}, {"9H", "8S"}, "5S"},
      },
      kSeat);
}

// Void in a plain suit the second player trumped: the trump to beat is the second card, never
// the card led. Each row tells the two apart: measured against the lead, the choice differs.
TEST_F(RobotsTest, ThirdPlaceOverTrumpsTheSecondCardNotTheLead) {
  // Worked through: on KS and 2H with hearts as trumps, 3H is below the king led but above the
  // two, so it is played. On 3H and 9C with clubs as trumps, 6C is above the three but below the
  // nine, so 2D is thrown. On 3C and 8D with diamonds as trumps, 5D clears only the lead, so it
  // takes TD.
  RunChoices(
      {
          {"LowTrumpBeatsTheTwoUnderANine", kSpades, {"5S", "2D"}, {}, {"9H", "2S"}, "5S"},
          {"CheapestTrumpAboveTheTwoNotAboveTheNine", kSpades, {"5S", "JS", "2D"}, {}, {"9H", "2S"}, "5S"},
          {"TrumpBelowAHighLeadStillBeatsTheTrump", kHearts, {"3H", "2C", "4C"}, {}, {"KS", "2H"}, "3H"},
          {"TrumpAboveALowLeadButBelowTheTrumpThrows", kClubs, {"6C", "2D", "3D"}, {}, {"3H", "9C"}, "2D"},
          {"CheapestAboveTheTrumpNotAboveALowLead", kDiamonds, {"5D", "TD", "2S"}, {}, {"3C", "8D"}, "TD"},
      },
      kSeat);
}

// In fourth place the partner's card is the second one, and the opponents' are the first and
// third. The robot aims at the higher of those two: over TH led it plays JH, and over 5H led with
// TH third it again plays JH and keeps QH.
TEST_F(RobotsTest, FourthPlace) {
  // Some choices come before that comparison. An ace in third place leads to a low card whatever
  // its suit, and the ace of the suit led is played even where JH would do. With 8H and 8C the
  // values are equal and 3H is played. Void in the suit, the robot uses its lowest trump if the
  // third player followed, 3S before 7S, but needs one above a trump in third place, so KS over
  // QS.
  RunChoices(
      {
          {"PartnerWinningPlaysLow", kSpades, {"AD", "2D"}, {}, {"9D", "QD", "TD"}, "2D"},
          {"LedAcePlaysLow", kSpades, {"KH", "4H"}, {}, {"AH", "2H", "3H"}, "4H"},
          {"ThirdAceOfAnySuitPlaysLow", kSpades, {"KD", "3D"}, {}, {"9D", "7D", "AC"}, "3D"},
          {"ThirdTrumpedPlaysLow", kSpades, {"AH", "4H"}, {}, {"9H", "2H", "3S"}, "4H"},
          {"AceOfLedSuitEvenIfLowerWins", kSpades, {"AH", "JH", "3H"}, {}, {"9H", "2H", "TH"}, "AH"},
          {"CheapestAboveTheLead", kSpades, {"QH", "JH", "3H"}, {}, {"TH", "2H", "4H"}, "JH"},
          {"NothingAboveTheLeadPlaysLow", kSpades, {"9H", "3H"}, {}, {"TH", "2H", "4H"}, "3H"},
          {"CheapestAboveTheThird", kSpades, {"QH", "JH", "3H"}, {}, {"5H", "2H", "TH"}, "JH"},
          {"EqualValuesPlayLow", kSpades, {"KH", "3H"}, {}, {"8H", "5D", "8C"}, "3H"},
          {"ClubsTrumpsAceOverJack", kClubs, {"AH", "2H"}, {}, {"9H", "3D", "JH"}, "AH"},
          {"ClubsTrumpsLowestAboveJack", kClubs, {"KH", "QH", "2H"}, {}, {"9H", "3D", "JH"}, "QH"},
          {"ClubsTrumpsNothingAboveJack", kClubs, {"TH", "2H"}, {}, {"9H", "3D", "JH"}, "2H"},
          {"ClubsTrumpsPartnersSpadeJudgedWinning", kClubs, {"AH", "2H"}, {}, {"9H", "3S", "JH"}, "2H"},
          {"VoidPartnerWinningThrows", kSpades, {"2S", "3C", "4C"}, {}, {"9D", "QD", "TD"}, "3C"},
          {"VoidThirdFollowedLowestTrump", kSpades, {"7S", "3S", "2C", "4C", "5C"}, {}, {"9H", "2H", "TH"}, "3S"},
          {"VoidThirdFollowedNoTrumpThrows", kSpades, {"2C", "3C", "4D"}, {}, {"9H", "2H", "TH"}, "2C"},
          {"VoidOverTrumpsQueenWithKing", kSpades, {"AS", "KS", "2D"}, {}, {"9H", "2H", "QS"}, "KS"},
          {"VoidOverTrumpsQueenWithAce", kSpades, {"AS", "2D"}, {}, {"9H", "2H", "QS"}, "AS"},
          {"VoidCannotOverTrumpThrows", kSpades, {"JS", "2D", "3D"}, {}, {"9H", "2H", "QS"}, "2D"},
          {"VoidWhenTrumpsLedThrows", kSpades, {"2D", "3D", "2H"}, {}, {"5S", "9S", "2S"}, "2D"},
      },
      kSeat);
}

struct WinRow {
  const char* name;
  int16_t trumps;
  std::vector<std::string> trick;
  // The answer to whether the partner's card is winning: the first card when judged from third
  // place, the second when judged from fourth.
  Flag winning;
};

TEST_F(RobotsTest, PartnerWinningThird) {
  // With spades as trumps the same 9H loses to 2S, which trumps it, and stands against 2C, which
  // is only a throw. Within one suit the higher value decides, so TH beats it and 8H does not.
  const WinRow rows[] = {
      {"TrumpAceLed", kSpades, {"AS", "2H"}, kYes},
      {"PlainAceLedNotTrumped", kSpades, {"AH", "KH"}, kYes},
      {"PlainAceLedButTrumped", kSpades, {"AH", "2S"}, kNo},
      {"TrumpsLedHigherTrumpSecond", kSpades, {"9S", "TS"}, kNo},
      {"TrumpsLedLowerTrumpSecond", kSpades, {"9S", "8S"}, kYes},
      {"TrumpsLedSecondThrows", kSpades, {"9S", "AH"}, kYes},
      {"NineOfHeartsTrumpedByTwo", kSpades, {"9H", "2S"}, kNo},
      {"NineOfHeartsAgainstAThrow", kSpades, {"9H", "2C"}, kYes},
      {"NineOfHeartsBeatenByTen", kSpades, {"9H", "TH"}, kNo},
      {"NineOfHeartsOverEight", kSpades, {"9H", "8H"}, kYes},
  };
  for (const WinRow& r : rows) {
    SCOPED_TRACE(r.name);
    game.Trumps = r.trumps;
    Trick(r.trick);
    EXPECT_EQ(PartnerWinningThird(), r.winning);
  }
}

TEST_F(RobotsTest, PartnerWinningFourth) {
  // Here the partner's card must hold against both neighbours: QD between 9D and TD wins, TD
  // between 4D and KD does not. FourthPlace relies on these answers: with clubs as trumps, 3S
  // before JH counts as winning, so the robot there keeps its AH and plays 2H.
  const WinRow rows[] = {
      {"TrumpAceLed", kSpades, {"AS", "2S", "3S"}, kNo},
      {"PlainAceLedPartnerFollows", kClubs, {"AH", "KH", "2H"}, kNo},
      {"PlainAceLedPartnerTrumps", kClubs, {"AH", "2C", "3H"}, kYes},
      {"DiamondsPartnerHighest", kSpades, {"9D", "QD", "TD"}, kYes},
      {"DiamondsPartnerLowest", kSpades, {"9D", "7D", "TD"}, kNo},
      {"DiamondsPartnerBetweenThirdLowest", kSpades, {"KD", "TD", "4D"}, kYes},
      {"DiamondsPartnerBetweenThirdHighest", kSpades, {"4D", "TD", "KD"}, kNo},
      {"TrumpsLedPartnersTrumpAce", kSpades, {"5S", "AS", "KS"}, kYes},
      {"PartnerTrumpsThirdDoesNot", kSpades, {"9H", "2S", "KH"}, kYes},
      {"TrumpsLedPartnerNotJudged", kSpades, {"5S", "9S", "2H"}, kNo},
      {"ThirdTrumpsPartnerThrew", kClubs, {"9H", "3D", "2C"}, kNo},
      {"PartnersDiamondThrowBeforeJack", kClubs, {"9H", "3D", "JH"}, kNo},
      {"PartnersSpadeThrowAfterJack", kClubs, {"9H", "3S", "JH"}, kYes},
      {"PartnersAceOfAnySuit", kSpades, {"9H", "AD", "JH"}, kYes},
      {"EqualLeadAndThirdValues", kSpades, {"8H", "5D", "8C"}, kNo},
  };
  for (const WinRow& r : rows) {
    SCOPED_TRACE(r.name);
    game.Trumps = r.trumps;
    Trick(r.trick);
    EXPECT_EQ(PartnerWinningFourth(), r.winning);
  }
}

// Each Play... routine records the chosen card in its own position and puts it on the table.
TEST_F(RobotsTest, PlayRoutinesRecordTheirPosition) {
  struct Row {
    const char* name;
    void (*play)(int16_t);
    std::vector<std::string> trick;
    int position;
    const char* expected;
  };
  // West leads AC as a plain ace. In the other places KH is its only heart, so following suit
  // forces it whatever the rules about winning say, and the rows test the recording alone.
  const Row rows[] = {
      {"First", PlayFirstCard, {}, 1, "AC"},
      {"Second", PlaySecondCard, {"9H"}, 2, "KH"},
      {"Third", PlayThirdCard, {"9H", "2H"}, 3, "KH"},
      {"Fourth", PlayFourthCard, {"9H", "2H", "3H"}, 4, "KH"},
  };
  game.Trumps = kSpades;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Takes back the cards that the previous row played, which would otherwise still count as
    // gone.
    Everything(kPlayer);
    FrmMain.LstCardsPlayed.Clear();
    Give(kWest, {"AC", "KH", "4D"});
    Trick(r.trick);
    const int16_t expected = Card(r.expected);
    r.play(kWest);
    // Seat, card and suit are compared together, so a card filed under the wrong seat would show
    // as well.
    EXPECT_EQ(game.Trick.At(r.position), (PlayRec{kWest, expected, game.Cards[expected].Suit}));
    EXPECT_EQ(game.Trick.Count, r.position) << "no card before the position moved";
    EXPECT_EQ(game.Cards[expected].Place, kNoHand);
    ASSERT_EQ(FrmMain.LstCardsPlayed.Items.size(), 1u);
    EXPECT_EQ(FrmMain.LstCardsPlayed.Items[0], "Wes played " + game.Cards[expected].CardName);
  }
}

TEST_F(RobotsTest, ErrorInAChoiceIsTrappedUnderThePlayRoutine) {
  Give(kEast, {"2H"});
  // Card 99 lies beyond the card table, so the choice fails with error 9 as soon as it looks up
  // the card led.
  game.Trick.Record(1, kWest, 99, kHearts);
  PlaySecondCard(kEast);
  // The error comes before anything is recorded, so the second place stays empty and 2H stays in
  // East's hand.
  EXPECT_EQ(game.SecondCard(), 0);
  EXPECT_EQ(game.Cards[Card("2H")].Place, kEast);
  // An ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(p.message_boxes.empty());
  // The procedure named is the play routine, not the choice it called: the error travels up to the
  // trap there.
  EXPECT_EQ(p.message_boxes.back().text,
            "Unexpected error in procedure: PlaySecondCard\r\nError #9: Subscript out of range");
}

}  // namespace
}  // namespace larkspur::test
