#pragma once
// The game's menu commands and the main window's close.

#include <cstdint>

namespace larkspur {

void MnuNew_Click();
void MnuLoad_Click();
void MnuSave_Click();
void MnuExit_Click();
// unloadMode 0: the user closes the window; any other value: the program or the session.
void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);

}  // namespace larkspur
