#pragma once
// The pack, the dealer and the animated deal, one card at a time.

#include <cstdint>
#include <optional>

#include "core/deal_number.h"

namespace larkspur {

// Every card back in the pack, shown face down as one stack in the middle of the table.
void PlacePackDeal();
// Sets Dealer (drawn at random for a game's first hand, else passed on) and Leader.
void GetDealer();
// A random card still in the pack; changes nothing.
int16_t GetSingleCard();
// Deals the 52 cards thirteen to a seat from the seat after the dealer, then fixes trumps.
void DealCards();

// The next deal gives out these cards, and its dealer deals, instead of drawing at random
// (Play Deal, Replay This Deal). It holds for one deal only, even one cut short.
void PlanNextDeal(const NumberedDeal& deal);
// The cards of the hand in play as they were dealt, and its dealer; none from the moment the
// pack is gathered until the deal is done.
std::optional<NumberedDeal> CurrentDeal();
// No deal planned and none kept: as the program starts.
void ForgetDeals();

// One card each to the Player, West, North, East, animated, and that seat's hand re-laid.
void DealPlayerCard();
void DealWestCard();
void DealNorthCard();
void DealEastCard();

}  // namespace larkspur
