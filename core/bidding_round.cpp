#include "core/bidding_round.h"
#include "core/hand_log.h"

#include <array>
#include <string>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/observer.h"
#include "base/platform.h"
#include "base/scoped_flag.h"
#include "base/timings.h"
#include "core/bidding.h"
#include "core/deal.h"
#include "core/expert_robots.h"
#include "core/last_trick.h"
#include "core/trick_loop.h"
#include "forms/forms.h"
#include "table/table.h"

namespace larkspur {

namespace {

struct TrumpsByDealer {
  int16_t trumps;
  int16_t picture;
};
constexpr std::array<TrumpsByDealer, 4> kTrumps = {{{kHearts, pic::kTrumpHearts},
                                                    {kDiamonds, pic::kTrumpDiamonds},
                                                    {kClubs, pic::kTrumpClubs},
                                                    {kSpades, pic::kTrumpSpades}}};

// The bid label of the "Bidding Situation" frame, by seat.
Label& SeatBidLabel(int16_t seat) {
  switch (seat) {
    case kPlayer: return FrmMain.LblPBid;
    case kWest: return FrmMain.LblWBid;
    case kNorth: return FrmMain.LblNBid;
    default: return FrmMain.LblEBid;
  }
}

void TakeBid(int16_t s) {
  FrmMainForm& f = FrmMain;
  if (s != kPlayer) {
    f.LblInfo.Caption = game.Names[s] + " deciding what to bid";
    game.Bids[s] = HandLevel(s) == RobotLevel::Expert ? ExpertBid(s) : GetBid(s);
  } else {
    f.LblInfo.Caption = game.PlayerName + " please make your bid";
    // The panel belongs to the human's bid alone: a hand abandoned while it waits for the
    // bid must not leave it open over the next deal.
    ScopedFlag panel(FrmMain.FramBids.Visible, true, false);
    ScopedFlag note(FrmMain.LblNote.Visible, false, false);  // a hint is for this bid alone
    while (game.Bids[0] <= 0) platform().ProcessEvents(kNoDeadline);
  }
  const std::string bid = std::to_string(game.Bids[s]);
  f.LblName[s].Caption = SeatName(s) + " bids " + bid;
  SeatBidLabel(s).Caption = bid;
  LogBid(s);
  if (observer) observer->BidMade(s);
  PlayAppSound("ringout.wav");
  if (game.Bids[(s + 1) % 4] > 0) ThinkAheadToLead(game.Leader);  // the last bid: the first lead, in its pause
  Pause();
}

}  // namespace

void DealNewRound() {
  Trap("DealNewRound", [] {
    FrmMainForm& f = FrmMain;
    for (int16_t s = 1; s <= 3; ++s) f.LblName[s].Caption = game.Names[s];
    f.LblName[0].Caption = game.PlayerName;

    f.Shape1.Visible = true;
    f.FramScores.Visible = true;
    f.CmdDontShow.Visible = false;
    f.LblIntro.Visible = false;
    f.lblTitle.Visible = false;
    f.imgtrumps.Visible = false;

    game.Trumps = kNoTrumps;
    ClearTable();
    ClearLastTrick();
    PlacePackDeal();
    GetDealer();
    f.LblInfo.Caption = SeatName(game.Dealer) + " is dealing. ";
    DealCards();
    BeginHandRecord();
    LogDeal();
    if (observer) observer->Dealt();

    game.PauseTime = timing::kAfterBid;
    game.Leader = static_cast<int16_t>((game.Dealer + 1) % 4);
    for (int16_t k = 0; k < 4; ++k) TakeBid(static_cast<int16_t>((game.Leader + k) % 4));

    game.OurBid = static_cast<int16_t>(game.Bids[0] + game.Bids[2]);
    game.TheirBid = static_cast<int16_t>(game.Bids[1] + game.Bids[3]);
    f.LblPNBid.Caption = std::to_string(game.OurBid);
    f.LblWEBid.Caption = std::to_string(game.TheirBid);

    game.PauseTime = game.NormalPause;
    NextTrick(game.Leader);
  });
}

void DisplayTrumps() {
  Trap("DisplayTrumps", [] {
    const TrumpsByDealer& t = kTrumps.at(static_cast<size_t>(game.Dealer));
    FrmMain.LblTrumps.Visible = true;
    FrmMain.imgtrumps.Picture = t.picture;
    FrmMain.imgtrumps.Visible = true;
    game.Trumps = t.trumps;
    if (game.Dealer == kEast) FrmMain.LblInfo.Caption = game.PlayerName + " you will bid first";
    else FrmMain.LblInfo.Caption = game.Names[game.Dealer + 1] + " will bid first";
  });
}

void LblBids_Click(int16_t index) {
  // Only a shown panel can be clicked.
  if (!FrmMain.FramBids.Visible) return;
  // The number comes from outside (a click, a key, a queued event): only a panel's number bids.
  if (index < 1 || index > 13) return;
  game.Bids[0] = index;
  FrmMain.FramBids.Visible = false;
}

}  // namespace larkspur
