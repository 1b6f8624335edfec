#pragma once
// The expert robots' bidding, and how the sampler of unseen cards reads the bids it has heard.
//
// What an expert bid means, so that a partner (a person too) can read it: the tricks the seat
// expects to contribute. The first of two partners to bid says what its hand is worth on its
// own, the partnership's expected double-dummy tricks less an average partner's share; the
// second sets the contract it wants and bids that less the first partner's bid.

#include <array>
#include <cstdint>

#include "expert/play.h"

namespace larkspur::expert {

// The rules-of-thumb estimate of a hand's tricks (the classic robots' bid).
int RuleOfThumbTricks(uint64_t hand, int trumps);
// The seat's bid: the contract that maximises the partnership's expected score.
int ChooseBid(const SeatView& v, uint64_t seed);
// How likely `seat`'s bid in `v.bids` is had it been dealt `dealt`, read as its level
// (`v.expertBidder`) makes bids from what was public when it bid; 1 for a seat yet to bid. It
// weights the guesses at the unseen cards.
double BidLikelihood(const SeatView& v, int seat, uint64_t dealt);

// The fitted model behind the expert's bid, open to the tool that fits it.
namespace bidmodel {

// A hand's shape and honours, counted from the trumps.
inline constexpr int kHandFeatures = 20;
// The bids heard, each a number: the partner's, then the opponents' in the order they bid.
inline constexpr int kBidFeatures = 3;
inline constexpr int kFeatures = kHandFeatures + kBidFeatures;
// What the seat has heard: nobody (0); one opponent (1, 2: a classic or an expert one); the
// partner and one opponent (3 + 2 x partner expert + opponent expert); the partner and both
// opponents (7 + the same, the opponent who bid last deciding should the two differ).
inline constexpr int kSituations = 11;

struct Row {
  std::array<double, kFeatures> weights{};  // the partnership's expected double-dummy tricks
  double spread = 1.5;                      // their spread about it
  double share = 3.25;                      // an average partner's contribution
};
struct Model {
  std::array<Row, kSituations> rows{};
  double firstShift = 0;  // taken off the first partner's contribution before rounding
  double gameValue = 0;   // a game won or lost this hand, in points beside the hand's own
};

// The model in use, written by the fitting tool (bench/bid_fit).
extern const Model kModel;

std::array<double, kHandFeatures> HandFeatures(uint64_t hand, int trumps);
// The situation and the bid features of the seat's view.
int SituationOf(const SeatView& v, std::array<double, kBidFeatures>& bidFeatures);
// The partnership's expected tricks and their spread, as the model reads the seat's view.
void Estimate(const Model& m, const SeatView& v, double& mean, double& spread, double& share);
int ChooseBidWith(const Model& m, const SeatView& v);
// The score a contract is worth to the seat's side, a game won or lost this hand counted: the
// opponents' contract `theirs` (what they have bid, else a guess) scored against the tricks the
// seat's side does not take.
double ExpectedScore(const Model& m, const SeatView& v, int contract, int theirs, double mean, double spread);

}  // namespace bidmodel

}  // namespace larkspur::expert
