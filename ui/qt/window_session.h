#pragma once
// The session as the window holds it as well: the game's (app/session.h), and the board's scale
// and place and the pictures drawn for it.

namespace larkspur {

// Everything back to how a fresh start of the program finds it, before a main window is made.
void ResetWindowSession();

}  // namespace larkspur
