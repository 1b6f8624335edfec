#pragma once
// The expert robots' bidding, and how the sampler of unseen cards reads the bids it has heard.

#include <cstdint>

#include "core/expert_play.h"

namespace larkspur::expert {

// The rules-of-thumb estimate of a hand's tricks (the classic robots' bid).
int RuleOfThumbTricks(uint64_t hand, int trumps);
// The seat's bid: the contract that maximises the partnership's expected score.
int ChooseBid(const SeatView& v, uint64_t seed);
// How likely `seat`'s bid in `v.bids` is had it been dealt `dealt`, read as its level
// (`v.expertBidder`) makes bids from what was public when it bid; 1 for a seat yet to bid. It
// weights the guesses at the unseen cards.
double BidLikelihood(const SeatView& v, int seat, uint64_t dealt);

}  // namespace larkspur::expert
