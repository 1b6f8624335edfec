#pragma once
// Naming the seats, the statistics and the welcome panel's button.

namespace larkspur {

void MnuPname_Click();
void MnuNameBot1_Click();
void MnuNameBot2_Click();
void MnuBot3Name_Click();
void MnuView_Click();
void ErasePoints_Click();
void CmdDontShow_Click();

}  // namespace larkspur
