#include "table/hand_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

// A known deal, each hand given out of order: the layout sorts it by the deck.
const std::vector<std::string> kSouthHand = {"AS", "2C", "AD", "TS", "7H", "3D", "KC",
                                             "9H", "4S", "JD", "6C", "QH", "5S"};
const std::vector<std::string> kWestHand = {"8S", "2D", "KH", "5D", "3C", "QD", "AC",
                                            "8D", "7C", "3S", "TC", "4H", "8H"};
const std::vector<std::string> kNorthHand = {"JS", "4D", "6S", "9D", "AH", "6D", "4C",
                                             "TH", "KD", "8C", "2H", "JC", "5H"};
const std::vector<std::string> kEastHand = {"KS", "7D", "QS", "TD", "9S", "5C", "2S",
                                            "9C", "7S", "QC", "JH", "3H", "6H"};

struct Spot {
  const char* card;
  double left, top;
};

// Worked out by hand from the rules of the layout: the Player's row at Top 6600 from Left 2280
// in steps of 400; North's at Top 1080 from Left 3840, West's column at Left 1300 and East's
// at Left 8550 from Top 2700, all three in steps of 175; each hand in deck order.
const Spot kSouthSpots[] = {
    {"3D", 2280, 6600}, {"JD", 2680, 6600}, {"AD", 3080, 6600}, {"2C", 3480, 6600}, {"6C", 3880, 6600},
    {"KC", 4280, 6600}, {"7H", 4680, 6600}, {"9H", 5080, 6600}, {"QH", 5480, 6600}, {"4S", 5880, 6600},
    {"5S", 6280, 6600}, {"TS", 6680, 6600}, {"AS", 7080, 6600},
};
const Spot kWestSpots[] = {
    {"2D", 1300, 2700}, {"5D", 1300, 2875}, {"8D", 1300, 3050}, {"QD", 1300, 3225}, {"3C", 1300, 3400},
    {"7C", 1300, 3575}, {"TC", 1300, 3750}, {"AC", 1300, 3925}, {"4H", 1300, 4100}, {"8H", 1300, 4275},
    {"KH", 1300, 4450}, {"3S", 1300, 4625}, {"8S", 1300, 4800},
};
const Spot kNorthSpots[] = {
    {"4D", 3840, 1080}, {"6D", 4015, 1080}, {"9D", 4190, 1080}, {"KD", 4365, 1080}, {"4C", 4540, 1080},
    {"8C", 4715, 1080}, {"JC", 4890, 1080}, {"2H", 5065, 1080}, {"5H", 5240, 1080}, {"TH", 5415, 1080},
    {"AH", 5590, 1080}, {"6S", 5765, 1080}, {"JS", 5940, 1080},
};
const Spot kEastSpots[] = {
    {"7D", 8550, 2700}, {"TD", 8550, 2875}, {"5C", 8550, 3050}, {"9C", 8550, 3225}, {"QC", 8550, 3400},
    {"3H", 8550, 3575}, {"6H", 8550, 3750}, {"JH", 8550, 3925}, {"2S", 8550, 4100}, {"7S", 8550, 4275},
    {"9S", 8550, 4450}, {"QS", 8550, 4625}, {"KS", 8550, 4800},
};

class HandLayoutTest : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    Deal();
  }
  static void Deal() {
    Everything(kNoHand);
    Give(kPlayer, kSouthHand);
    Give(kWest, kWestHand);
    Give(kNorth, kNorthHand);
    Give(kEast, kEastHand);
    // Every image somewhere else first, showing the upright back as the pack does.
    for (int i = 1; i <= kDeckSize; ++i) {
      SetPicture(FrmMain.Cds[i], pic::kBack);
      FrmMain.Cds[i].Left = 5040;
      FrmMain.Cds[i].Top = 3720;
    }
  }

  // The card's place, picture and size. South shows faces; North the upright back; West and
  // East the sideways back.
  static void ExpectAt(const Spot& s, int16_t picture, double width, double height) {
    SCOPED_TRACE(s.card);
    const PictureBox& c = FrmMain.Cds[Card(s.card)];
    EXPECT_EQ(c.Left, s.left);
    EXPECT_EQ(c.Top, s.top);
    EXPECT_EQ(c.Picture, picture);
    EXPECT_EQ(c.Width, width);
    EXPECT_EQ(c.Height, height);
  }
  static void ExpectFace(const Spot& s) { ExpectAt(s, Card(s.card), 1065, 1440); }
  static void ExpectUprightBack(const Spot& s) { ExpectAt(s, pic::kBack, 1065, 1440); }
  static void ExpectSidewaysBack(const Spot& s) { ExpectAt(s, pic::kBackSideways, 1440, 1065); }
};

TEST_F(HandLayoutTest, EverySeatOfAFullDeal) {
  // The deal and the sweep lay the hands out seat by seat; the end of a trick all at once.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"seat by seat",
       [] {
         DisplayPlayerHand();
         DisplayWestHand();
         DisplayNorthHand();
         DisplayEastHand();
       }},
      {"all four", DisplayAllHands},
  };
  for (const auto& [name, layOut] : ways) {
    SCOPED_TRACE(name);
    Deal();
    layOut();
    for (const Spot& s : kSouthSpots) ExpectFace(s);
    for (const Spot& s : kWestSpots) ExpectSidewaysBack(s);
    for (const Spot& s : kNorthSpots) ExpectUprightBack(s);
    for (const Spot& s : kEastSpots) ExpectSidewaysBack(s);
  }
}

TEST_F(HandLayoutTest, PlayedCardsLeaveAGapThatCloses) {
  DisplayAllHands();
  // A trick took South's second card, West's and North's first and East's last; the four
  // lie gathered on the table.
  for (const char* played : {"JD", "2D", "4D", "KS"}) {
    game.Cards[Card(played)].Place = kNoHand;
    FrmMain.Cds[Card(played)].Left = 5160;
    FrmMain.Cds[Card(played)].Top = 3780;
  }
  DisplayAllHands();
  for (const Spot& s :
       {Spot{"3D", 2280, 6600}, Spot{"AD", 2680, 6600}, Spot{"2C", 3080, 6600}, Spot{"AS", 6680, 6600}})
    ExpectFace(s);
  for (const Spot& s : {Spot{"5D", 1300, 2700}, Spot{"8D", 1300, 2875}, Spot{"8S", 1300, 4625}})
    ExpectSidewaysBack(s);
  for (const Spot& s : {Spot{"6D", 3840, 1080}, Spot{"9D", 4015, 1080}, Spot{"JS", 5765, 1080}})
    ExpectUprightBack(s);
  for (const Spot& s : {Spot{"7D", 8550, 2700}, Spot{"QS", 8550, 4625}}) ExpectSidewaysBack(s);
  for (const char* played : {"JD", "2D", "4D", "KS"}) {
    SCOPED_TRACE(played);
    EXPECT_EQ(FrmMain.Cds[Card(played)].Left, 5160);
    EXPECT_EQ(FrmMain.Cds[Card(played)].Top, 3780);
  }
}

TEST_F(HandLayoutTest, ThreeCardsFromTheLeftAndAnEmptySeatUntouched) {
  Everything(kNoHand);
  Give(kPlayer, {"TS", "2C", "AD"});
  DisplayPlayerHand();
  ExpectFace({"AD", 2280, 6600});
  ExpectFace({"2C", 2680, 6600});
  ExpectFace({"TS", 3080, 6600});
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  ExpectUprightBack({"2D", 5040, 3720});
  ExpectUprightBack({"KS", 5040, 3720});
}

}  // namespace
}  // namespace larkspur::test
