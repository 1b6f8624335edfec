/*
 * Plays the opening of a hand, from the deal through the four bids, on a test platform with its
 * own clock, and checks the trumps, the bidding order, the labels, the pauses and the sounds. The
 * game runs inside DealNewRound, which does not return here: a test's idle policy supplies the
 * human's bid as an event and then throws StopHere to break out. What the tests compare was noted
 * on the way by the policy, the wait hook and the observer, or is left in the game and the form.
 */
#include "core/bidding_round.h"

#include "core/bidding.h"
#include "core/bidding_round.h"
#include "core/deal.h"
#include "flow_fixture.h"

namespace larkspur::flowtest {
namespace {

class BiddingRoundTest : public FlowTest {
 protected:
  // Runs a hand's opening and stops at the human's first card.
  void OpenHand(int16_t dealer) {
    NextDealer(dealer);
    // Asked for an event when the game has nothing to do. With the bid panel open it answers with
    // a click on humanBid; the next time, with the panel closed, the game wants a card and the
    // throw ends the run.
    p.idle_policy = [this]() -> std::optional<GameEvent> {
      if (FrmMain.FramBids.Visible) {
        infoAtHumanBid = FrmMain.LblInfo.Caption;
        bidsBeforeHuman = rec.bidders.size();
        return BidClick(humanBid);
      }
      throw StopHere{};
    };
    p.on_wait = [this](int64_t deadline) {
      // Timed pauses carry a deadline and are passed over, so only waits for the human are
      // recorded.
      if (deadline != kNoDeadline) return;
      panelOpenAtWait.push_back(FrmMain.FramBids.Visible);
    };
    EXPECT_THROW(DealNewRound(), StopHere);
  }
  std::string infoAtHumanBid;
  // No hand can have 99 bids before the human's, so a panel that never opened cannot pass for a
  // right count.
  size_t bidsBeforeHuman = 99;
  std::vector<bool> panelOpenAtWait;
};

TEST_F(BiddingRoundTest, TrumpsAndFirstBidderByDealer) {
  struct Row {
    int16_t dealer, trumps, picture;
    const char* info;
  };
  // The first bidder is the seat after the dealer, wrapping from 3 to 0: dealer 3 gives seat 0,
  // the human, who is addressed as "you".
  for (const Row& r : {Row{0, kHearts, 60, "Wes will bid first"}, Row{1, kDiamonds, 62, "Nora will bid first"},
                       Row{2, kClubs, 61, "Ed will bid first"}, Row{3, kSpades, 63, "Pat you will bid first"}}) {
    game.Dealer = r.dealer;
    FrmMain.LblTrumps.Visible = false;
    FrmMain.imgtrumps.Visible = false;
    DisplayTrumps();
    EXPECT_EQ(game.Trumps, r.trumps) << "dealer " << r.dealer;
    EXPECT_EQ(FrmMain.imgtrumps.Picture, r.picture) << "dealer " << r.dealer;
    EXPECT_TRUE(FrmMain.imgtrumps.Visible);
    EXPECT_TRUE(FrmMain.LblTrumps.Visible);
    EXPECT_EQ(FrmMain.LblInfo.Caption, r.info);
  }
}

TEST_F(BiddingRoundTest, BiddingOrderFromTheSeatAfterTheDealer) {
  struct Row {
    int16_t dealer;
    std::vector<int16_t> order;
    size_t bidsBeforeHuman;
  };
  for (const Row& r :
       {Row{3, {0, 1, 2, 3}, 0}, Row{0, {1, 2, 3, 0}, 3}, Row{1, {2, 3, 0, 1}, 2}, Row{2, {3, 0, 1, 2}, 1}}) {
    // The bidders seen in the previous row must go, or they would come first in this row's order.
    rec = Recorder{};
    OpenHand(r.dealer);
    EXPECT_EQ(rec.bidders, r.order) << "dealer " << r.dealer;
    EXPECT_EQ(bidsBeforeHuman, r.bidsBeforeHuman) << "dealer " << r.dealer;
    EXPECT_EQ(infoAtHumanBid, "Pat please make your bid");
  }
}

TEST_F(BiddingRoundTest, TheHumansBidAndTheTotals) {
  humanBid = 7;
  OpenHand(kEast);  // the human bids first and leads: no card has gone when the test looks
  const FrmMainForm& f = FrmMain;
  EXPECT_EQ(game.Bids[0], 7);
  EXPECT_EQ(f.LblName[0].Caption, "Pat bids 7");
  EXPECT_EQ(f.LblPBid.Caption, "7");
  EXPECT_FALSE(f.FramBids.Visible);
  for (int16_t s = 1; s <= 3; ++s) {
    // GetBid can be worked out again here because the robots still hold all their cards.
    EXPECT_EQ(game.Bids[s], GetBid(s)) << "a robot bids on its cards alone";
    EXPECT_EQ(f.LblName[s].Caption, game.Names[s] + " bids " + std::to_string(game.Bids[s]));
  }
  EXPECT_EQ(f.LblWBid.Caption, std::to_string(game.Bids[1]));
  EXPECT_EQ(f.LblNBid.Caption, std::to_string(game.Bids[2]));
  EXPECT_EQ(f.LblEBid.Caption, std::to_string(game.Bids[3]));
  EXPECT_EQ(game.OurBid, 7 + game.Bids[2]);
  EXPECT_EQ(game.TheirBid, game.Bids[1] + game.Bids[3]);
  EXPECT_EQ(f.LblPNBid.Caption, std::to_string(7 + game.Bids[2]));
  EXPECT_EQ(f.LblWEBid.Caption, std::to_string(game.TheirBid));
  EXPECT_EQ(game.PauseTime, 150);
}

TEST_F(BiddingRoundTest, PanelOpenOnlyWhileTheHumanBids) {
  OpenHand(1);
  // The waits without a deadline: the human's bid, then the human's first card.
  ASSERT_GE(panelOpenAtWait.size(), 2u);
  EXPECT_TRUE(panelOpenAtWait[0]);
  EXPECT_FALSE(panelOpenAtWait[1]);
}

TEST_F(BiddingRoundTest, EachBidRingsAndWaitsTwoAndAHalfSeconds) {
  std::vector<int64_t> at;
  struct Clock : Recorder {
    std::vector<int64_t>* at;
    TestPlatform* p;
    // Notes the platform's time at each bid in place of what Recorder would do, so the differences
    // below are the pauses themselves.
    void BidMade(int16_t) override { at->push_back(p->Now()); }
  } clock;
  clock.at = &at;
  clock.p = &p;
  observer = &clock;
  OpenHand(3);  // the human first, so each robot's bid follows a full pause
  ASSERT_EQ(at.size(), 4u);
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(at[k] - at[k - 1], 2500) << "bid " << k;
  size_t rings = 0;
  for (const auto& s : p.sounds) rings += s == JoinPath(dir_.string(), "ringout.wav");
  EXPECT_EQ(rings, 4u);
}

TEST_F(BiddingRoundTest, OpeningResetsTheTable) {
  FrmMain.lblTitle.Visible = FrmMain.LblIntro.Visible = FrmMain.CmdDontShow.Visible = true;
  FrmMain.LblName[1].Caption = "Wes- Welcome Pat";
  std::string infoWhileDealing;
  // Keeps just the first caption seen during a wait, since later steps of the opening write over
  // the label.
  p.on_wait = [&](int64_t) {
    if (infoWhileDealing.empty()) infoWhileDealing = FrmMain.LblInfo.Caption;
  };
  NextDealer(2);
  // East bids first after dealer North, then the human, so the throw comes before West's turn and
  // the label shows only that the greeting was cleared.
  p.idle_policy = []() -> std::optional<GameEvent> { throw StopHere{}; };
  EXPECT_THROW(DealNewRound(), StopHere);
  const FrmMainForm& f = FrmMain;
  EXPECT_EQ(infoWhileDealing, "Nora is dealing. ");
  EXPECT_TRUE(f.Shape1.Visible);
  EXPECT_TRUE(f.FramScores.Visible);
  EXPECT_FALSE(f.lblTitle.Visible);
  EXPECT_FALSE(f.LblIntro.Visible);
  EXPECT_FALSE(f.CmdDontShow.Visible);
  EXPECT_EQ(f.LblName[1].Caption, "Wes") << "West has not bid yet";
}

TEST_F(BiddingRoundTest, BidLabelsCountOnlyWhileThePanelIsShown) {
  FrmMain.FramBids.Visible = false;
  LblBids_Click(5);
  EXPECT_EQ(game.Bids[0], 0);
  FrmMain.FramBids.Visible = true;
  LblBids_Click(13);
  EXPECT_EQ(game.Bids[0], 13);
  EXPECT_FALSE(FrmMain.FramBids.Visible);
}

// A number from outside the panel (a key's mark gone astray, a scripted event) bids nothing
// and leaves the panel waiting for a real one.
TEST_F(BiddingRoundTest, ANumberOutsideOneToThirteenIsNoBid) {
  // Besides the two neighbours of the range, the list has both ends of int16_t, where arithmetic
  // on the number could wrap.
  for (int16_t n : {int16_t{0}, int16_t{14}, int16_t{-1}, int16_t{32767}, int16_t{-32768}}) {
    FrmMain.FramBids.Visible = true;
    game.Bids[0] = 0;
    LblBids_Click(n);
    EXPECT_EQ(game.Bids[0], 0) << n;
    EXPECT_TRUE(FrmMain.FramBids.Visible) << n;
  }
  // The panel is still open from the last refused number, so this click shows that the refusals
  // did not block a good one.
  LblBids_Click(1);
  EXPECT_EQ(game.Bids[0], 1);
}

}  // namespace
}  // namespace larkspur::flowtest
