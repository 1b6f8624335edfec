#pragma once
// "Last &Trick": a look back at the trick last won, while the hand goes on.

namespace larkspur {

void MnuLastTrick_Click();
// A key or a click on the window closes it.
void LastTrick_Close();

}  // namespace larkspur
