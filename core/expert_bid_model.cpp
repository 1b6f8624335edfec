// A stand-in until bench/bid_fit writes the fitted model here.
#include "core/expert_bidding.h"

namespace larkspur::expert::bidmodel {
const Model kModel{};
}  // namespace larkspur::expert::bidmodel
