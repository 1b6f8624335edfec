#pragma once
// How hands follow each other. A command that deals during a hand (New Game, Load Saved
// Game, the end-of-hand dialogs) throws HandAbandoned; the stack unwinds to the driver, which
// deals the next hand at the top. Ending the program unwinds the same way
// (forms/program_end.h). Neither is a std::exception, so the common error trap lets both pass.

#include "forms/program_end.h"

namespace larkspur {

struct HandAbandoned {};

// Asks the driver to deal a fresh hand: unwinds whatever hand is running.
[[noreturn]] void RequestDeal();
// The hand's own end asks for the next deal: the hand returns normally and the driver deals
// again, without unwinding.
void DealAfterThisHand();
// Whether the hand that just returned asked for the next deal; clears the request.
bool TakeDealAfterHand();

// Runs the program's game loop until the program ends: waits for events, deals and plays
// hands one after another in constant stack.
void RunDriver();

// True while a hand (deal, bidding or play) is on the stack.
bool HandRunning();

// No hand running and no deal asked for: a new session.
void ResetDriver();

}  // namespace larkspur
