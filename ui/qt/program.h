#pragma once
// The program from start-up to its end, on a Qt platform the caller has made.

namespace larkspur {

class QtPlatform;

// Installs `qt` as the platform, runs the game in the main window until it ends, and returns
// the program's exit status: 1 when another copy of the game has the data folder.
int RunProgram(QtPlatform& qt);

}  // namespace larkspur
