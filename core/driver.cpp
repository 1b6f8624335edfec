/*
 * Alternates between waiting for events and playing hands, at one fixed stack depth. A new hand
 * starts either from a HandAbandoned caught in RunDriver or from the dealAfterHand flag, read once
 * a hand has returned.
 */
#include "core/driver.h"

#include "base/platform.h"
#include "base/scoped_flag.h"
#include "core/bidding_round.h"

namespace larkspur {

namespace {
bool handRunning = false;
bool dealAfterHand = false;
}  // namespace

void RequestDeal() { throw HandAbandoned{}; }

void DealAfterThisHand() { dealAfterHand = true; }

bool TakeDealAfterHand() {
  const bool deal = dealAfterHand;
  dealAfterHand = false;
  return deal;
}

bool HandRunning() { return handRunning; }

void ResetDriver() {
  handRunning = false;
  dealAfterHand = false;
}

void RunDriver() {
  bool dealNext = false;
  for (;;) {
    try {
      if (dealNext) {
        dealNext = false;
        ScopedFlag hand(handRunning, true, false);
        // Drops a request left by a hand that was abandoned after asking for the next deal.
        TakeDealAfterHand();
        DealNewRound();
        dealNext = TakeDealAfterHand();
      } else {
        platform().ProcessEvents(kNoDeadline);
      }
    } catch (const HandAbandoned&) {
      // Whatever was running has unwound; the new hand starts here, at the top.
      dealNext = true;
    } catch (const ProgramEnding&) {
      return;
    }
  }
}

}  // namespace larkspur
