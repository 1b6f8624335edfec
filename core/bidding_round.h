#pragma once
// The start of every hand: table cleared, the deal, trumps from the dealer, the four bids in
// turn from the seat after the dealer, the partnership totals, then the play.

#include <cstdint>

namespace larkspur {

// Runs one whole hand from an empty table; returns when the hand is over (or an error in it
// has been reported). A deal requested during the hand unwinds it instead (core/driver.h).
void DealNewRound();
// Trumps, their picture and the first bidder, all by Dealer.
void DisplayTrumps();

// The suit code of trumps when `dealer` deals.
int16_t TrumpsOfDealer(int16_t dealer);

// A click on one of the bid panel's numbers (1..13).
void LblBids_Click(int16_t index);

}  // namespace larkspur
