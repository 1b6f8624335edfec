#pragma once
// "Score S&heet": the game's hands so far, in a window beside the table while the game goes on.

namespace larkspur {

void MnuScoreSheet_Click();
// Escape or the close box on the window closes it.
void ScoreSheet_Close();

}  // namespace larkspur
