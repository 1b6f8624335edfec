#pragma once
// The pack, the dealer and the animated deal, one card at a time.

#include <cstdint>

namespace larkspur {

// Every card back in the pack, shown face down as one stack in the middle of the table.
void PlacePackDeal();
// Sets Dealer (drawn at random for a game's first hand, else passed on) and Leader.
void GetDealer();
// A random card still in the pack; changes nothing.
int16_t GetSingleCard();
// Deals the 52 cards thirteen to a seat from the seat after the dealer, then fixes trumps.
void DealCards();

// One card each to the Player, West, North, East, animated, and that seat's hand re-laid.
void DealPlayerCard();
void DealWestCard();
void DealNorthCard();
void DealEastCard();

}  // namespace larkspur
