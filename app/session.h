#pragma once
// What a game session holds, in one place to reset: the game's state, its windows, the keys,
// the robots' levels and the hand's record, the files found damaged, the driver's flags.

namespace larkspur {

// Everything back to how a fresh start of the program finds it (no platform needed).
void ResetSession();

// The windows' forms as a fresh start finds them, the menu bar designed from the table of
// menu commands.
void ResetForms();

}  // namespace larkspur
