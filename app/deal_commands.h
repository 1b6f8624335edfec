#pragma once
// Numbered deals: "Play &Deal…" plays the deal of a number the player types, "Re&play This
// Deal" the last deal again with the same cards and dealer. Either deal is the first hand of a
// new game, so a game's totals and the statistics only ever count hands dealt as they fell.

#include <optional>
#include <string>

#include "core/deal_number.h"

namespace larkspur {

void MnuPlayDeal_Click();
void MnuReplayDeal_Click();

// Starts a new game whose first hand is `deal`, after asking when a game with points would be
// given up. Returns only when the player keeps the game in progress.
void PlayNumberedDeal(const NumberedDeal& deal);

}  // namespace larkspur
